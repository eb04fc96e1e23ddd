// The controller's life, characters, reset and the screen play counters.
#include "services/VqPSettingsController.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "model/VqModelController.h"

#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "storage/CCUserDefault.h"

#include <algorithm>
#include <climits>

namespace {

VqPSettingsController*& sharedController()
{
    // One slot for the whole program, returned by reference so sharedInstance can fill it and
    // purgeSharedInstance can clear it.
    static VqPSettingsController* controller = nullptr;
    return controller;
}

std::vector<std::shared_ptr<VqModelAssetCharacter>> characterModels()
{
    // Fetched anew on each call, so a character index is its position in the model controller's
    // current list.
    return VqModelController::sharedInstance()->getModels<VqModelAssetCharacter>();
}

bool isFree(const VqModelAssetCharacter& character)
{
    return character.purchaseMethod() == "kFree";
}

std::string screenPlayedKey(const std::string& screenKey)
{
    // Blanks become underscores, so "Level 1" and "Level_1" share the key "ScreenPlayed-Level_1";
    // no game id prefix is added.
    std::string key = "ScreenPlayed-" + screenKey;
    std::replace(key.begin(), key.end(), ' ', '_');
    return key;
}

} // namespace

VqPSettingsController* VqPSettingsController::sharedInstance()
{
    VqPSettingsController*& controller = sharedController();
    if (controller == nullptr) {
        controller = new VqPSettingsController();
    }
    return controller;
}

void VqPSettingsController::purgeSharedInstance()
{
    VqPSettingsController*& controller = sharedController();
    if (controller != nullptr) {
        // Released rather than deleted, as a CCObject; the slot is then cleared so the next
        // sharedInstance builds a new controller.
        controller->release();
        controller = nullptr;
    }
}

VqPSettingsController::VqPSettingsController() : m_scheduler(CCDirector::sharedDirector()->getScheduler())
{
    m_scheduler->retain();
    // The tick runs every 1.0 s and is not paused; the destructor removes it through the same
    // retained scheduler.
    m_scheduler->scheduleSelector(schedule_selector(VqPSettingsController::update), this, 1.0f, false);
    // Called without deleteStoreFile, so building a controller fills characters and inventory but
    // leaves the store untouched.
    reset(false);
}

VqPSettingsController::~VqPSettingsController()
{
    m_scheduler->unscheduleAllForTarget(this);
    m_scheduler->release();
}

void VqPSettingsController::reset(bool deleteStoreFile)
{
    // Index 0 stays unlocked only when there are no character models, since the loop otherwise
    // overwrites it; entries past the model count are not cleared.
    m_characters[0] = true;
    const auto characters = characterModels();
    for (std::uint32_t index = 0; index < characters.size(); ++index) {
        m_characters[index] = isFree(*characters[index]);
    }
    m_selectedCharacter = 0;
    m_refills.clear();
    m_inventory.clear();
    loadInventoryMap();
    if (deleteStoreFile) {
        CCUserDefault::resetStore();
    }
}

bool VqPSettingsController::isCharacterUnlocked(std::uint32_t index)
{
    // A stored false is answered too; the model is consulted only for an index with no entry.
    const auto found = m_characters.find(index);
    if (found != m_characters.end()) {
        return found->second;
    }
    const auto characters = characterModels();
    if (index >= characters.size()) {
        return false;
    }
    return m_characters[index] = isFree(*characters[index]);
}

void VqPSettingsController::unlockCharacter(std::uint32_t index)
{
    m_characters[index] = true;
}

std::int32_t VqPSettingsController::screenPlayedCount(const std::string& screenKey) const
{
    return CCUserDefault::sharedUserDefault()->getIntegerForKey(screenPlayedKey(screenKey), 0);
}

void VqPSettingsController::increaseScreenPlayedCount(const std::string& screenKey)
{
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    const std::string key = screenPlayedKey(screenKey);
    const std::int32_t count = store->getIntegerForKey(key, 0);
    // Held at INT_MAX instead of wrapping, and flushed at once, apart from save and regardless of
    // the loading-finished mark.
    store->setIntegerForKey(key, count == INT_MAX ? count : count + 1);
    store->flush();
}
