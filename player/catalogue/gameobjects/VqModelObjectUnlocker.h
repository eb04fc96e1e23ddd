// VqModelObjectUnlocker: an object that unlocks something when the screen holding it is
// built: a lock button's key ("Unlock Type" "kButtonUnlock") or a character by name
// ("kCharacterUnlock"). "Object" names the thing; for buttons "kUnlockCurrent" and
// "kUnlockNext" mean the lock buttons that guard the level section being played or the
// one after it. Unlocking twice is harmless.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/objects/VqModelObject.h"
#include "model/VqAttributeString.h"

#include <string>

class VqModelObjectUnlocker : public VqModelClass<VqModelObjectUnlocker, VqModelObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectUnlocker";

    explicit VqModelObjectUnlocker(const std::string& name = "Unlock");
    VqModelObjectUnlocker(const VqModelObjectUnlocker& source);

    // 60 by 60 whatever the time.
    CCSize contentSize(float) const override { return {60.0f, 60.0f}; }

    const std::string& unlockType() const { return attributeValue(m_unlockType); }
    const std::string& object() const { return attributeValue(m_object); }

    // Marks the named lock-state key, or the keys of the lock buttons that guard the
    // current or next level section, unlocked.
    void applyButtonUnlock() const;
    // Unlocks (and saves) every character asset named "Object", by its position among
    // the character assets.
    void applyCharacterUnlock() const;

private:
    static const auto& attributeTable();
    // The id of the level section whose lock buttons "kUnlockCurrent" or "kUnlockNext"
    // opens; 0 when there is none.
    unsigned sectionToUnlock() const;

    VqAttributeStringList* m_unlockType = nullptr;
    VqAttributeStringList* m_object = nullptr;
};
