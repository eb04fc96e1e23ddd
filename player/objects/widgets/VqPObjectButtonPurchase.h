// VqPObjectButtonPurchase: a button that sells a power-up (into the inventory, or used at
// once) or the removal of ads, for coins, through the store, for a rewarded video or for
// nothing. The screen's purchase handler picks the road by "Purchase Method"; the button
// grants what was bought. Items bought once ("One Time Purchase" other than "kDefault")
// are the entries of their button's name in the lock-state table (true = not yet
// bought); a game field that starts again locks the per-game ones.
#pragma once

#include "objects/widgets/VqPObjectButton.h"

#include <memory>

class VqModelAssetPowerup;
class VqModelObjectButtonPurchase;
class VqSound;

class VqPObjectButtonPurchase : public VqPObjectButton {
public:
    // The product id of a completion that no store made.
    static constexpr const char kNonStorePurchase[] = "non IAP purchase";

    static VqPObjectButtonPurchase* create(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage);
    ~VqPObjectButtonPurchase() override;

    void setModel(std::shared_ptr<VqModelObjectButton> model) override;
    void update(float dt) override;

    // Grants a purchase that needs no store: pays the coins first ("kInGameCurrency";
    // nothing at all when they fall short), then uses or stocks the item.
    void purchase();
    // A store purchase of `productId` completed, or kNonStorePurchase.
    void purchaseDidComplete(const char* productId);
    // Binds the lock flag to the table entry of the model's name (added locked when
    // absent) and, for a one-time item, shows the button as that entry says. Every
    // rebuild of the table calls it through the lock-state listeners.
    void refreshLockState();

    // The power-up a "kPurchasePowerup" button sells; none otherwise.
    std::shared_ptr<VqModelAssetPowerup> selectedPowerup() const { return m_selectedPowerup; }
    // The model's "Price"; 0 without a model.
    float price() const;
    // The sound played once a purchase completes; none without "Purchase Complete".
    const VqSound* purchaseCompleteSound() const { return m_purchaseCompleteSound.get(); }

    // Every purchase button model sold once per game ("kPerGamePurchase") is locked, and
    // the buttons bound to the table show it.
    static void relockPerGamePurchases();

private:
    VqPObjectButtonPurchase();

    std::shared_ptr<VqModelObjectButtonPurchase> purchaseModel() const;
    // Sold once, and its lock entry decides whether it shows.
    bool tracksLockState() const;
    bool isOneTime() const;
    bool adsAlreadyRemoved() const;
    void setShown(bool shown);
    void markBought();
    void useOrStock(const VqModelObjectButtonPurchase& model);
    void stockPowerup(float quantity);
    // False when no screen runs; a screen without a selected power-up does nothing.
    bool activateOnRunningScreen();
    void rewardCoinPowerup();
    void completeRemoveAds();
    void playCompleteSound();
    void updateVisibility(const VqModelObjectButtonPurchase& model);

    std::shared_ptr<VqModelAssetPowerup> m_selectedPowerup;
    bool m_rewardedVideo = false;
    // Points into the lock-state table; bound again after every rebuild.
    bool* m_lockFlag = nullptr;
    std::unique_ptr<VqSound> m_purchaseCompleteSound;
};
