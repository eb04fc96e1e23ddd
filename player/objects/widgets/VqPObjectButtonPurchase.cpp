/*
 * Grants whatever a purchase button sells. setModel reads the purchase model and caches the
 * selected power-up, the rewarded-video flag and the completion sound, and one-time buttons also
 * bind their lock flag. A press reaches purchase(), which pays coins only for the in-game-currency
 * method and then grants; store or non-store completions reach purchaseDidComplete(). Both routes
 * use or stock the item, mark a one-time button bought, save the settings and play the sound.
 * update() sets visibility each frame from the interval, ad readiness and a score threshold. Lock
 * flags point into the shared lock-state table, and the listener registered in the constructor
 * binds them again after every rebuild.
 */
#include "objects/widgets/VqPObjectButtonPurchase.h"

#include "objects/widgets/VqButtonCreation.h"
#include "screens/VqPScreen.h"
#include "screens/VqPScreenUi.h"
#include "screens/VqPScreensController.h"
#include "services/VqAdController.h"
#include "services/VqCoins.h"
#include "services/VqLockStates.h"
#include "services/VqLog.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"
#include "services/VqSound.h"

#include "catalogue/VqSaturatingInt.h"
#include "catalogue/assets/VqModelAssetPowerup.h"
#include "catalogue/buttons/VqModelObjectButtonPurchase.h"
#include "catalogue/screens/VqModelScreen.h"
#include "model/VqModelController.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr const char kPowerupType[] = "kPurchasePowerup";
constexpr const char kRemoveAdsType[] = "kPurchaseRemoveAds";
constexpr const char kCoinsMethod[] = "kInGameCurrency";
constexpr const char kRewardedVideoMethod[] = "kRewardedVideos";
constexpr const char kBuyAgain[] = "kDefault";
constexpr const char kCoinPowerup[] = "kPowerupCoin";

VqPSettingsController& settings()
{
    return *VqPSettingsController::sharedInstance();
}

// Pays `price` coins from the global record when its total reaches the price as a float
// (so 9 coins do not buy at 9.5); a price that is not a number buys nothing.
bool payForPurchase(float price)
{
    // An infinite price is rejected here as well. Nothing is paid unless the check passes, so a
    // refused purchase leaves the coin total untouched.
    if (!std::isfinite(price) || static_cast<double>(coinTotal()) < price) {
        return false;
    }
    payCoins(price);
    return true;
}

// No interstitial follows a rewarded video at once.
void resetInterstitialCounters()
{
    // Every screen model's counter is reset, not only the counter of the screen on show.
    for (const auto& screen : VqModelController::sharedInstance()->allModelsOfKind<VqModelScreen>()) {
        screen->interstitialCounter = 0;
    }
}

void updateUnlockHintOfCurrentMenu()
{
    // The cast yields null when the current scene is no VqPScreenUi, and then nothing is
    // refreshed.
    auto* menu = dynamic_cast<VqPScreenUi*>(VqPScreensController::sharedInstance()->currentScreenScene());
    if (menu != nullptr) {
        menu->updateCharacterUnlockHint();
    }
}

} // namespace

VqPObjectButtonPurchase::VqPObjectButtonPurchase()
{
    // The listener is keyed by this and removed in the destructor, so a table rebuild never
    // reaches a destroyed button.
    addLockStateListener(this, [this] { refreshLockState(); });
}

VqPObjectButtonPurchase::~VqPObjectButtonPurchase()
{
    removeLockStateListener(this);
}

VqPObjectButtonPurchase* VqPObjectButtonPurchase::create(CCNode* normalImage, CCNode* selectedImage,
                                                         CCNode* disabledImage)
{
    return initCreatedButton(new VqPObjectButtonPurchase(), normalImage, selectedImage, disabledImage);
}

std::shared_ptr<VqModelObjectButtonPurchase> VqPObjectButtonPurchase::purchaseModel() const
{
    return modelCast<VqModelObjectButtonPurchase>(model());
}

float VqPObjectButtonPurchase::price() const
{
    const auto purchase = purchaseModel();
    return purchase ? purchase->price() : 0.0f;
}

bool VqPObjectButtonPurchase::isOneTime() const
{
    const auto purchase = purchaseModel();
    // Any "One Time Purchase" value other than kDefault counts as one-time; a button without a
    // purchase model is never one-time.
    return purchase && purchase->oneTimePurchase() != kBuyAgain;
}

bool VqPObjectButtonPurchase::tracksLockState() const
{
    // The && only reads model() once a purchase model exists. A one-time button whose interval is
    // above 1.0 leaves its visibility to updateVisibility instead of its lock entry.
    return isOneTime() && model()->interval() <= 1.0f;
}

bool VqPObjectButtonPurchase::adsAlreadyRemoved() const
{
    const auto purchase = purchaseModel();
    return purchase && purchase->type() == kRemoveAdsType && settings().isRemoveAds();
}

void VqPObjectButtonPurchase::setShown(bool shown)
{
    // A hidden button is also disabled, and update() skips disabled buttons, so it stays hidden.
    setVisible(shown);
    setEnabled(shown);
}

void VqPObjectButtonPurchase::setModel(std::shared_ptr<VqModelObjectButton> model)
{
    VqPObjectButton::setModel(std::move(model));
    // Cached state is cleared first so a model swap keeps nothing from the previous model.
    m_selectedPowerup = nullptr;
    m_lockFlag = nullptr;
    m_purchaseCompleteSound.reset();
    const auto purchase = purchaseModel();
    // Set before the null return, so it is false when there is no purchase model.
    m_rewardedVideo = purchase && purchase->purchaseMethod() == kRewardedVideoMethod;
    if (!purchase) {
        return;
    }
    // The else branch hides only buttons that are not power-ups and whose ads are already removed.
    if (purchase->type() == kPowerupType) {
        m_selectedPowerup =
            VqModelController::sharedInstance()->getModelAs<VqModelAssetPowerup>(purchase->powerupSelectionId());
    } else if (adsAlreadyRemoved()) {
        setShown(false);
    }
    // Only tracking buttons bind m_lockFlag here; the others get it from the next listener call.
    if (tracksLockState()) {
        refreshLockState();
    }
    if (auto sound = purchase->purchaseCompleteSound()) {
        m_purchaseCompleteSound = std::make_unique<VqSound>(std::move(sound), this);
    }
}

void VqPObjectButtonPurchase::refreshLockState()
{
    // lockState returns a reference into the table, so the pointer is valid only until the next
    // rebuild.
    m_lockFlag = model() ? &lockState(model()->name()) : nullptr;
    if (m_lockFlag != nullptr && tracksLockState()) {
        // The button shows only while its entry is true (not yet bought) and ads are not already
        // removed; a false entry hides and disables it.
        setShown(*m_lockFlag && !adsAlreadyRemoved());
    }
}

void VqPObjectButtonPurchase::update(float dt)
{
    VqPObjectButton::update(dt);
    const auto purchase = purchaseModel();
    if (!isEnabled() || !purchase) {
        return;
    }
    updateVisibility(*purchase);
}

// A button its "Interval" hid after a press stays hidden until its screen is built again.
void VqPObjectButtonPurchase::updateVisibility(const VqModelObjectButtonPurchase& purchase)
{
    const bool due = purchase.isIntervalDue();
    if (m_rewardedVideo) {
        // A rewarded-video button shows only when it is due and an ad is loaded; returning here
        // keeps the threshold rule from showing it again.
        const bool ready = due && VqAdController::sharedInstance()->isRewardedVideoReady();
        setVisible(ready);
        if (!ready) {
            return;
        }
    }
    const float threshold = purchase.visibilityThreshold();
    // The threshold applies only when it is positive and a screen is current. With threshold 500,
    // a session distance of 320 shows the button and 600 hides it.
    if (threshold > 0.0f && VqPScreensController::sharedInstance()->currentScreen() != nullptr) {
        setVisible(due && threshold > currentScoreRecord().distance.session);
    } else {
        setVisible(due);
    }
}

void VqPObjectButtonPurchase::markBought()
{
    if (m_lockFlag != nullptr) {
        *m_lockFlag = false;
    }
    setShown(false);
}

void VqPObjectButtonPurchase::purchase()
{
    const auto purchase = purchaseModel();
    // Only the coin method pays. Every other method goes straight to granting, and a coin
    // shortfall returns before anything is granted or saved.
    if (!purchase || (purchase->purchaseMethod() == kCoinsMethod && !payForPurchase(purchase->price()))) {
        return;
    }
    // A buy-and-use remove-ads item runs purchaseDidComplete(kNonStorePurchase), which marks,
    // saves and skips the sound; this function then plays the sound once.
    useOrStock(*purchase);
    if (isOneTime()) {
        markBought();
    }
    // The save comes after the grant and the lock change so both persist.
    settings().save();
    playCompleteSound();
    if (m_rewardedVideo) {
        resetInterstitialCounters();
    }
    updateUnlockHintOfCurrentMenu();
}

void VqPObjectButtonPurchase::useOrStock(const VqModelObjectButtonPurchase& purchase)
{
    // Without buy-and-use, any type is stocked by its quantity. Buy-and-use types other than
    // power-up or remove-ads grant nothing.
    if (!purchase.buyAndUse()) {
        stockPowerup(purchase.quantity());
    } else if (purchase.type() == kPowerupType) {
        activateOnRunningScreen();
    } else if (purchase.type() == kRemoveAdsType) {
        purchaseDidComplete(kNonStorePurchase);
    }
}

// Without a selected power-up the inventory reads 0 and takes nothing.
void VqPObjectButtonPurchase::stockPowerup(float quantity)
{
    // The sum is formed in double and saturated, so a count near the int32 limit clamps instead of
    // overflowing; for example a count of 3 plus a quantity of 2 stores 5.
    const std::int32_t count = settings().inventoryCount(m_selectedPowerup);
    settings().setInventoryCount(m_selectedPowerup, saturatingInt(static_cast<double>(count) + quantity));
}

bool VqPObjectButtonPurchase::activateOnRunningScreen()
{
    // Returns true even when no power-up is selected, so the caller does not fall back.
    VqPScreen* screen = VqPScreen::runningScreen();
    if (screen == nullptr) {
        return false;
    }
    if (m_selectedPowerup) {
        screen->spawnPowerup(m_selectedPowerup, true);
    }
    return true;
}

void VqPObjectButtonPurchase::purchaseDidComplete(const char* productId)
{
    // A null id becomes an empty string so the comparison and the log always have a valid string.
    const std::string product = productId != nullptr ? productId : "";
    const auto purchase = purchaseModel();
    if (!purchase) {
        return;
    }
    if (isOneTime()) {
        markBought();
    }
    VqLog("[VqPObjectButtonPurchase] purchase did comlete: %s", product.c_str());
    // A power-up is granted only when the product matches this button's store identifier, so
    // kNonStorePurchase grants no power-up here.
    if (purchase->type() == kPowerupType && product == purchase->storeIdentifier()) {
        if (!purchase->buyAndUse()) {
            stockPowerup(purchase->quantity());
        } else if (!activateOnRunningScreen()) {
            rewardCoinPowerup();
        }
    }
    if (purchase->type() == kRemoveAdsType) {
        completeRemoveAds();
    }
    settings().save();
    // Non-store completions skip the sound because purchase() plays it itself.
    if (product != kNonStorePurchase) {
        playCompleteSound();
    }
}

// With no screen to run it, a coin power-up still pays its reward into the global record.
void VqPObjectButtonPurchase::rewardCoinPowerup()
{
    if (m_selectedPowerup && m_selectedPowerup->powerupType() == kCoinPowerup) {
        addPowerupReward(scoreTable()[""], *m_selectedPowerup);
    }
}

void VqPObjectButtonPurchase::completeRemoveAds()
{
    settings().setRemoveAds(true);
    // The button is hidden only when it has a normal image.
    if (getNormalImage() != nullptr) {
        setShown(false);
    }
    if (VqPScreen* screen = VqPScreen::runningScreen()) {
        // Every other remove-ads button on the running screen is hidden as well.
        screen->hideRemoveAdsButtons();
    }
}

void VqPObjectButtonPurchase::playCompleteSound()
{
    if (m_purchaseCompleteSound) {
        m_purchaseCompleteSound->play(false, false);
    }
}

void VqPObjectButtonPurchase::relockPerGamePurchases()
{
    for (const auto& model : VqModelController::sharedInstance()->getModels<VqModelObjectButtonPurchase>()) {
        // Only per-game entries are locked again; other one-time kinds keep their state.
        if (model->oneTimePurchase() == "kPerGamePurchase") {
            lockState(model->name()) = true;
        }
    }
    // The buttons on show follow at once.
    notifyLockStateListeners();
}
