/*
 * Keeps a menu button's images and press in step with its entry in the lock-state table.
 * bindLockState points at the entry of the model's name. Each update picks up changes to that
 * entry and swaps between the locked and open images. A press either opens the lock through a
 * purchase or coins, or leads on to a level section; the settings are then saved.
 */
#include "objects/widgets/VqPObjectButtonLock.h"

#include "objects/widgets/VqButtonCreation.h"
#include "objects/widgets/VqButtonImages.h"

#include "catalogue/VqCallbackHolder.h"
#include "catalogue/widgets/VqModelObjectLockButton.h"
#include "screens/VqPScreensController.h"
#include "services/VqCoins.h"
#include "services/VqLockStates.h"
#include "services/VqPSettingsController.h"

VqPObjectButtonLock::VqPObjectButtonLock()
{
    addLockStateListener(this, [this] { bindLockState(); });
}

VqPObjectButtonLock::~VqPObjectButtonLock()
{
    // Removed so a later load never calls back into a destroyed button.
    removeLockStateListener(this);
}

VqPObjectButtonLock* VqPObjectButtonLock::create(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage)
{
    return initCreatedButton(new VqPObjectButtonLock(), normalImage, selectedImage, disabledImage);
}

void VqPObjectButtonLock::setModel(std::shared_ptr<VqModelObjectButton> model)
{
    VqPObjectButton::setModel(std::move(model));
    bindLockState();
}

void VqPObjectButtonLock::bindLockState()
{
    m_lockState = model() ? &lockState(model()->name()) : nullptr;
    // Without a model there is no entry and the button counts as locked; an entry holding true
    // means locked.
    m_locked = m_lockState == nullptr || *m_lockState;
    refreshAppearance();
}

// The images swap; the target and the enabled state stay.
void VqPObjectButtonLock::refreshAppearance()
{
    const auto lock = modelCast<VqModelObjectLockButton>(model());
    if (!lock) {
        return;
    }
    const ButtonImages images = m_locked ? ButtonImages(lock->lockedImage(), lock->lockedImageSelected())
                                         : ButtonImages(lock->spriteContainer(), lock->imageSelected());
    setNormalImage(images.normal());
    setSelectedImage(images.selected());
    setDisabledImage(images.disabled());
}

void VqPObjectButtonLock::update(float dt)
{
    // Only a change of the entry swaps the images, so they are not set again every frame.
    if (m_lockState != nullptr && *m_lockState != m_locked) {
        m_locked = *m_lockState;
        refreshAppearance();
    }
    VqPObjectButton::update(dt);
}

void VqPObjectButtonLock::activate()
{
    if (m_locked) {
        unlockByModel();
    } else {
        leadOn();
    }
    VqPSettingsController::sharedInstance()->save();
}

void VqPObjectButtonLock::unlockByModel()
{
    const auto lock = modelCast<VqModelObjectLockButton>(model());
    if (!lock) {
        return;
    }
    // Any other unlock kind leaves the press without effect, and an empty store identifier starts
    // no purchase.
    if (lock->unlock() == "kInAppPurchase") {
        if (!lock->storeIdentifier().empty()) {
            // The store's answer comes back to onPurchased through the callback holder.
            VqCallbackHolder::shared().set(this, &VqPObjectButtonLock::onPurchased);
            VqCallbackHolder::shared().invoke(lock->storeIdentifier().c_str());
        }
    } else if (lock->unlock() == "kInGameCurrency") {
        // Coins are paid before the lock opens; short of coins, the lock stays shut.
        if (canPayCoins(lock->price())) {
            payCoins(lock->price());
            onPurchased("non IAP purchase");
        } else {
            reportNotEnoughCoins();
        }
    }
}

void VqPObjectButtonLock::leadOn()
{
    const auto lock = modelCast<VqModelObjectLockButton>(model());
    if (lock) {
        VqPScreensController& screens = *VqPScreensController::sharedInstance();
        if (lock->destination() == "kSceneDestination") {
            screens.setLevelSectionId(lock->sceneId());
        } else if (lock->destination() == "kNextSceneDestination") {
            // The section after the current one.
            screens.setLevelSectionId(screens.nextLevelSectionId(screens.levelSectionId()));
        }
        // Auto-lock sets the entry back to locked, which the next update shows by swapping back to
        // the locked images.
        if (lock->autoLock() && m_lockState != nullptr) {
            *m_lockState = true;
        }
    }
    VqPObjectButton::activate();
}

// The update first shows the lock open, so the second activation leads on.
void VqPObjectButtonLock::onPurchased(const char*)
{
    if (m_lockState != nullptr) {
        *m_lockState = false;
    }
    update(0.0f);
    const auto lock = modelCast<VqModelObjectLockButton>(model());
    if (lock && lock->autoFollow()) {
        // Auto-follow leads on at once, and activate then saves the settings, so only the other
        // branch saves here.
        activate();
    } else {
        VqPSettingsController::sharedInstance()->save();
    }
}
