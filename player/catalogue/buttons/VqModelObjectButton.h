// VqModelObjectButton: an on-screen button: its pictures (normal and selected), the
// action screens bind it by ("kPauseButton", "kBackToButton", ...), the screen or world
// it leads back to, its sounds, the keyboard key that presses it and how often it may
// show ("Interval": shown on every n-th build of its widget, until used). The power-up,
// purchase, character-unlock, URL, sound and switch buttons build on it.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/buttons/VqModelObjectImage.h"
#include "catalogue/media/VqModelSound.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqAttributeSprite.h"
#include "model/VqAttributeString.h"

#include <memory>
#include <string>

class VqModelObjectButton : public VqModelClass<VqModelObjectButton, VqModelObjectImage> {
public:
    static constexpr const char kClassName[] = "VqModelObjectButton";

    explicit VqModelObjectButton(const std::string& name = "Navigation Button");
    // Takes the attributes, not the interval bookkeeping: a copy starts not used, at 0.
    VqModelObjectButton(const VqModelObjectButton& source);

    std::shared_ptr<VqModelSpriteContainer> imageSelected() const { return attributeValue(m_imageSelected); }
    const std::string& action() const { return attributeValue(m_action); }
    std::shared_ptr<VqModelSound> clickSound() const { return attributeValue(m_clickSound); }
    std::shared_ptr<VqModelSound> releaseSound() const { return attributeValue(m_releaseSound); }
    // Where a "kBackToButton" leads: "Back To" when "Back To World" is set or when a menu
    // node's screen has "Back To" as its key; else empty.
    std::string backToScreen() const;
    // "Back To World" when set; else "Back To" when a world node's screen has it as its
    // key; else empty.
    std::string backToWorld() const;
    bool blockTouch() const { return attributeValue(m_blockTouch); }
    // A key code in the editor's numbering; 0 when none was chosen.
    int keyboardKey() const { return attributeValue(m_keyboardKey); }
    // True when "Touch Emulation" plus its keyframe offset of `state` at `time` (seconds)
    // reaches 0.5.
    bool touchEmulation(float time, int state) const;

    // The power-up model that a power-up or purchase button sells or fires: the id held
    // by its "Action" attribute (which those buttons call "Powerup Selection"), read as
    // an unsigned decimal number; 0 when the text does not begin with a digit.
    unsigned powerupSelectionId() const;

    // "Interval" as stored; the widget tells 0 from anything else (NaN included) by it.
    float interval() const { return attributeValue(m_interval); }
    // Interval bookkeeping of the button's widget (never packed or copied).
    // Due when not used, and either "Interval" is below 1 or the step count minus one is
    // a whole multiple of the whole part of "Interval".
    bool isIntervalDue() const;
    // One more build of the widget.
    void countIntervalStep();
    void markUsed() { m_used = true; }
    // Back to the whole part of "Interval", not used.
    void resetInterval();
    int intervalCounter() const { return m_intervalCounter; }

protected:
    VqAttributeStringList* m_action = nullptr;
    VqAttributeSprite* m_imageSelected = nullptr;

private:
    static const auto& attributeTable();

    VqAttributeFloat* m_interval = nullptr;
    VqAttributeStringList* m_backTo = nullptr;
    VqAttributeStringList* m_backToWorld = nullptr;
    VqAttributeSound* m_clickSound = nullptr;
    VqAttributeSound* m_releaseSound = nullptr;
    VqAttributeBool* m_blockTouch = nullptr;
    VqAttributeKey* m_keyboardKey = nullptr;
    VqAttributeFloat* m_touchEmulation = nullptr;
    int m_intervalCounter = 0;
    bool m_used = false;
};
