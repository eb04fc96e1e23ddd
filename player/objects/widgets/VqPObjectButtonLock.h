// VqPObjectButtonLock: a menu button that guards a destination (a level section) behind
// a lock opened by a purchase or by coins; once open it leads on like a plain button.
// Its state is the entry of its "Name" in the program-wide lock-state table, which it
// binds again whenever the saved lock states are loaded.
#pragma once

#include "objects/widgets/VqPObjectButton.h"

class VqPObjectButtonLock : public VqPObjectButton {
public:
    static VqPObjectButtonLock* create(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage);
    ~VqPObjectButtonLock() override;

    void setModel(std::shared_ptr<VqModelObjectButton> model) override;
    void update(float dt) override;
    void activate() override;

    // The lock opened (the store's answer, or "non IAP purchase" after paying coins).
    void onPurchased(const char* reason);
    bool isLocked() const { return m_locked; }

private:
    VqPObjectButtonLock();

    void bindLockState();
    void refreshAppearance();
    void unlockByModel();
    void leadOn();

    bool* m_lockState = nullptr;
    bool m_locked = true;
};
