// Unlocking characters from the carousel: by the character's purchase method from the
// unlock button, and through the pulsing suggestion of one affordable locked character.
#include "objects/widgets/VqPObjectCharacterSelector.h"

#include "catalogue/VqCallbackHolder.h"
#include "catalogue/assets/VqModelAssetCharacter.h"
#include "services/VqAdController.h"
#include "services/VqCoins.h"
#include "services/VqLog.h"
#include "services/VqPSettingsController.h"
#include "services/VqRandom.h"
#include "services/VqServices.h"
#include "services/VqSound.h"

#include "menus/CCMenuItemSprite.h"

#include <cmath>
#include <string>

namespace {

// Updates after a web-link press before the unlock completes.
constexpr int kWebLinkUpdates = 10;
// The suggestion pulses by ±5 % at 3 radians a second.
constexpr float kPulseRate = 3.0f;
constexpr float kPulseDivisor = 20.0f;

VqPSettingsController& settings()
{
    return *VqPSettingsController::sharedInstance();
}

bool isUnlocked(std::size_t index)
{
    return settings().isCharacterUnlocked(static_cast<std::uint32_t>(index));
}

void play(const std::unique_ptr<VqSound>& sound)
{
    if (sound) {
        sound->play(false, false);
    }
}

} // namespace

// A suggestion unlocked by any path is dropped and another is chosen in the same frame.
// kSuggestionUsed is negative but not kNoSuggestion, so once the player has used a suggestion,
// none is chosen again and the item stays hidden. When no candidate exists, the index stays
// kNoSuggestion and the search repeats every frame.
void VqPObjectCharacterSelector::updateSuggestion(float dt)
{
    if (m_suggestedIndex >= 0 && isUnlocked(static_cast<std::size_t>(m_suggestedIndex))) {
        m_suggestedIndex = kNoSuggestion;
    }
    if (m_suggestedIndex == kNoSuggestion) {
        chooseSuggestion();
    }
    if (m_suggestionItem == nullptr) {
        return;
    }
    m_suggestionItem->setVisible(m_suggestedIndex >= 0);
    if (m_suggestedIndex < 0) {
        return;
    }
    // The phase grows by 3 per second of dt. For example, at a phase of π/2 the pulse is 1 + 1/20
    // = 1.05, so both axes are drawn at 105 % of the base scale.
    m_suggestionPhase += kPulseRate * dt;
    const float pulse = 1.0f + std::sin(m_suggestionPhase) / kPulseDivisor;
    m_suggestionItem->setScaleX(m_suggestionBaseScale.x * pulse);
    m_suggestionItem->setScaleY(m_suggestionBaseScale.y * pulse);
}

// A locked coin character that the coin total pays for, drawn at random.
void VqPObjectCharacterSelector::chooseSuggestion()
{
    // Every entry's character is dereferenced, so each entry must hold one. The pick is the random
    // value modulo the candidate count. With 3 candidates and a random value of 7, candidates[1]
    // is suggested.
    std::vector<int> candidates;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const VqModelAssetCharacter& character = *m_entries[i].character;
        if (character.purchaseMethod() == "kInGameCurrency" && !isUnlocked(i) && canPayCoins(character.price())) {
            candidates.push_back(static_cast<int>(i));
        }
    }
    if (!candidates.empty()) {
        m_suggestedIndex = candidates[static_cast<std::size_t>(vqRandom()) % candidates.size()];
    }
}

// The item stays on screen until the next update, so a second click may come after the
// suggestion was used.
void VqPObjectCharacterSelector::onUnlockSuggestion(CCObject*)
{
    // hasCharacter rejects both negative markers, so a click with no live suggestion does nothing.
    if (!hasCharacter(m_suggestedIndex)) {
        return;
    }
    // The current index is set before unlocking because the later completions (video, web link)
    // grant whatever character is current when they arrive.
    m_currentIndex = m_suggestedIndex;
    unlockCharacter(m_currentIndex);
    m_suggestedIndex = kSuggestionUsed;
    showCharacter(m_currentIndex);
}

void VqPObjectCharacterSelector::onUnlockButton(CCObject*)
{
    unlockCharacter(m_currentIndex);
}

// A purchase method matching none of the four names changes nothing but the icons. Only the coin
// path grants at once; the other paths finish later through completeUnlock or onPurchaseCompleted.
void VqPObjectCharacterSelector::unlockCharacter(int index)
{
    if (!hasCharacter(index)) {
        return;
    }
    const VqModelAssetCharacter& character = *m_entries[static_cast<std::size_t>(index)].character;
    const std::string& method = character.purchaseMethod();
    if (method == "kInGameCurrency") {
        unlockWithCoins(character, index);
    } else if (method == "kInAppPurchase") {
        unlockByPurchase(character);
    } else if (method == "kRewardedVideos") {
        unlockByVideo();
    } else if (method == "kWebLink") {
        unlockByWebLink(character);
    }
    refreshIcons();
}

void VqPObjectCharacterSelector::unlockWithCoins(const VqModelAssetCharacter& character, int index)
{
    // When the coins do not cover the price, nothing is spent: the refusal sound plays and the
    // shortage is reported.
    if (!canPayCoins(character.price())) {
        play(m_unlockNoSound);
        VqLog("not enought coins to unlock");
        reportNotEnoughCoins();
        return;
    }
    payCoins(character.price());
    grantCharacter(index);
}

void VqPObjectCharacterSelector::unlockByPurchase(const VqModelAssetCharacter& character)
{
    // A character without a store identifier cannot be bought. The handler is registered before
    // the invoke so that a completion delivered during the invoke reaches this object.
    if (character.storeIdentifier().empty()) {
        return;
    }
    VqCallbackHolder::shared().set(this, &VqPObjectCharacterSelector::onPurchaseCompleted);
    VqCallbackHolder::shared().invoke(character.storeIdentifier().c_str());
}

// Held until the answer comes, which a network may send after the screen has gone.
void VqPObjectCharacterSelector::unlockByVideo()
{
    // The retain keeps this node alive until the callback runs; that callback always releases it,
    // whether or not a reward was given.
    retain();
    VqAdController::sharedInstance()->showRewardedVideo([this](bool, bool rewarded) {
        if (rewarded) {
            completeUnlock();
        }
        release();
    });
}

void VqPObjectCharacterSelector::unlockByWebLink(const VqModelAssetCharacter& character)
{
    // The countdown starts even when there is no link to open. update counts it down once per
    // frame, so ten updates later the then-current character is granted.
    if (!character.webLink().empty()) {
        VqServices::sharedInstance()->openUrl(character.webLink());
    }
    m_webLinkPending = true;
    m_webLinkCountdown = kWebLinkUpdates;
}

void VqPObjectCharacterSelector::completeUnlock()
{
    if (hasCharacter(m_currentIndex)) {
        grantCharacter(m_currentIndex);
    }
    refreshIcons();
}

// Purchases complete at once here, while the bought character is still the current one.
void VqPObjectCharacterSelector::onPurchaseCompleted(const char* identifier)
{
    // A null identifier is compared as an empty one. A matching entry grants the current index,
    // not the index of the entry that matched.
    const std::string bought = identifier != nullptr ? identifier : "";
    VqLog("[VqPObjectButtonPurchase] purchase did complete: %s", bought.c_str());
    for (const Entry& entry : m_entries) {
        const VqModelAssetCharacter& character = *entry.character;
        if (character.purchaseMethod() == "kInAppPurchase" && character.storeIdentifier() == bought &&
            hasCharacter(m_currentIndex)) {
            grantCharacter(m_currentIndex);
        }
    }
    refreshIcons();
}

void VqPObjectCharacterSelector::grantCharacter(int index)
{
    // The unlock and the selection are both saved, and the selector takes the saved selection at
    // once. That keeps update's comparison with savedSelection from treating the change as an
    // outside one.
    settings().unlockCharacter(static_cast<std::uint32_t>(index));
    settings().setSelectedCharacter(index);
    takeSavedSelection();
    play(m_unlockYesSound);
    settings().save();
}
