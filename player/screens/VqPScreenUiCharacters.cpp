// The "kUnlockCharacter" button: buys a random locked character that the coins total of
// the global score record affords, through the screen's character selector when it has
// one.
#include "screens/VqPScreenUi.h"

#include "objects/widgets/VqPObjectButton.h"
#include "objects/widgets/VqPObjectCharacterSelector.h"
#include "services/VqCoins.h"
#include "services/VqPSettingsController.h"
#include "services/VqRandom.h"
#include "services/VqScoreStore.h"

#include "catalogue/VqSaturatingInt.h"
#include "catalogue/assets/VqModelAssetCharacter.h"
#include "model/VqModelController.h"

#include "base/CCArray.h"

#include <vector>

namespace {

struct Candidate {
    std::uint32_t index;
    int price;
};

// The locked characters whose price is not above the coins total, by model order.
std::vector<Candidate> affordableCharacters()
{
    const std::int32_t coins = coinTotal();
    VqPSettingsController& settings = *VqPSettingsController::sharedInstance();
    std::vector<Candidate> candidates;
    std::uint32_t index = 0;
    for (const auto& character : VqModelController::sharedInstance()->getModels<VqModelAssetCharacter>()) {
        const int price = saturatingInt(character->price());
        if (!settings.isCharacterUnlocked(index) && price <= coins) {
            candidates.push_back({index, price});
        }
        ++index;
    }
    return candidates;
}

} // namespace

void VqPScreenUi::updateCharacterUnlockHint()
{
    if (VqPObjectButton* button = findButton("kUnlockCharacter")) {
        button->setVisible(!affordableCharacters().empty());
    }
}

VqPObjectCharacterSelector* VqPScreenUi::characterSelector() const
{
    const CCArray* children = uiRoot()->getChildren();
    if (children == nullptr) {
        return nullptr;
    }
    for (CCObject* child : *children) {
        if (auto* selector = dynamic_cast<VqPObjectCharacterSelector*>(child)) {
            return selector;
        }
    }
    return nullptr;
}

// A selector shows the chosen character and buys it by its own purchase method.
void VqPScreenUi::onUnlockCharacter(CCObject*)
{
    const std::vector<Candidate> candidates = affordableCharacters();
    if (candidates.empty()) {
        reportNotEnoughCoins();
    } else {
        const Candidate& chosen = candidates[static_cast<std::size_t>(vqRandom()) % candidates.size()];
        if (VqPObjectCharacterSelector* selector = characterSelector()) {
            selector->setSelectedIndex(static_cast<int>(chosen.index));
            selector->unlockCharacter(static_cast<int>(chosen.index));
        } else {
            buyCharacter(chosen.index, chosen.price);
        }
    }
    updateCharacterUnlockHint();
}

void VqPScreenUi::buyCharacter(std::uint32_t index, int price)
{
    payCoins(static_cast<float>(price));
    VqPSettingsController& settings = *VqPSettingsController::sharedInstance();
    settings.unlockCharacter(index);
    settings.setSelectedCharacter(static_cast<std::int32_t>(index));
    settings.save();
}
