/*
 * Round-trips the settings controller through the user-default store and checks how it handles
 * failure. Progress lives in the global score, checkpoint and lock-state tables and in the
 * controller's refills, inventory, characters and flags. fillEveryTable sets all of them away from
 * their defaults, and SavedProgress snapshots them for comparison. forgetEverything drops the
 * controller, the store's cached instance and the tables, so a load must rebuild from what was
 * written. Saves only write once loading has finished, prefix the saved keys with the game id when
 * one is set, and report a failed flush until a later save succeeds. Loading copes with absent and
 * damaged records, and reset either keeps or deletes the stored file.
 */
#include "services/VqPSettingsController.h"

#include "services/VqClock.h"
#include "services/VqLoadingMark.h"
#include "services/VqLockStates.h"
#include "services/VqScoreStore.h"

#include "storage/CCUserDefault.h"

#include "SavedTextSupport.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

// Everything the controller saves, filled with values other than the defaults.
void fillEveryTable(VqPSettingsController& settings, const std::shared_ptr<VqModelAssetPowerup>& powerup)
{
    ScoreRecord& world = scoreTable()["Act 1: Forest"];
    world = {{0.0f, 120.5f, 300.0f}, {0, 7, 9}, {0, 3, 12}};
    world.distance.committed = std::make_unique<FloatValueCell>(5.0f, 10.0f, 20.0f);
    // The empty world name checks that a blank key also survives the round trip.
    scoreTable()[""] = {{0.0f, 1.0f, 2.0f}, {0, 3, 4}, {0, 5, 6}};
    checkpointTable()["Act 1: Forest"] = {{10.5f, 20.0f}, {-3.0f, 4.0f}, 1200.25f, 7};
    // A default checkpoint record is saved too, so a record holding no data must also come back.
    checkpointTable()["Cave"] = CheckpointRecord();
    lockState("Gate") = true;
    lockState("Door") = false;
    // The clock is set before the refill starts, so its stored start is -5, as the saved text
    // below shows.
    vqSetNow(-5);
    // Stores power-up 9 with target 3 and 10 minutes as 600 seconds, and also adds power-up 9 to
    // the inventory with count 0.
    settings.startRefill(9, 10, 3);
    settings.setInventoryCount(powerup, 2);
    settings.unlockCharacter(3);
    settings.setSelectedCharacter(2);
    settings.setRemoveAds(true);
    settings.setFullscreen(true);
    settings.setEffectsMuted(true);
    settings.setMusicMuted(true);
}

struct SavedProgress {
    ScoreTable scores;
    CheckpointTable checkpoints;
    VqLockStateTable lockStates;
    VqPSettingsController::RefillTable refills;
    VqPSettingsController::InventoryTable inventory;
    VqPSettingsController::CharacterTable characters;
    std::int32_t selectedCharacter;
    std::vector<bool> flags;

    // Defaulted equality compares every table and the four flags member by member.
    bool operator==(const SavedProgress&) const = default;

    static SavedProgress of(const VqPSettingsController& settings)
    {
        return {scoreTable(),
                checkpointTable(),
                lockStateTable(),
                settings.refills(),
                settings.inventory(),
                settings.characters(),
                settings.selectedCharacter(),
                {settings.isRemoveAds(), settings.isFullscreen(), settings.isEffectsMuted(), settings.isMusicMuted()}};
    }
};

void forgetEverything()
{
    // Purging both the controller and the store's cached instance means the next load cannot reuse
    // anything held in memory.
    VqPSettingsController::purgeSharedInstance();
    CCUserDefault::purgeSharedUserDefault();
    scoreTable().clear();
    checkpointTable().clear();
    lockStateTable().clear();
}

std::set<std::string> keysOf(const CCStoreEntries& entries)
{
    std::set<std::string> keys;
    for (const auto& entry : entries) {
        keys.insert(entry.first);
    }
    return keys;
}

class SettingsControllerTest : public SettingsTest {};

TEST_F(SettingsControllerTest, EveryTableSurvivesSaveAndLoad)
{
    // Under a decimal comma too: the store must read back whatever the locale.
    const ScopedCommaLocale comma;
    // Save refuses to write until loading is marked finished, as a later test shows.
    vqSetLoadingFinished(true);
    fillEveryTable(settings(), addPowerup(42));
    const SavedProgress saved = SavedProgress::of(settings());
    settings().save();
    EXPECT_FALSE(settings().lastSaveFailed());

    forgetEverything();
    settings().load();
    EXPECT_EQ(SavedProgress::of(settings()), saved);
    // A refill record is stored as id:target:duration:start, here 9:3:600:-5.
    EXPECT_EQ(storedText("VqP_RefillPowerup_0"), "9:3:600:-5");
}

TEST_F(SettingsControllerTest, StoreHoldsExactlyTheSavedKeys)
{
    vqSetLoadingFinished(true);
    fillEveryTable(settings(), addPowerup(42));
    // With a game id set, each saved key gets the "gameId[7]_" prefix.
    settings().setGameId("7");
    settings().save();

    // The 17 keys are a version, one key per table and flag, and for refills, inventory and
    // characters a count plus one indexed key per entry.
    const std::set<std::string> expected = {
        "gameId[7]_QK_Version",           "gameId[7]_VqP_Scores",           "gameId[7]_VqP_LockStates",
        "gameId[7]_PVq_Checkpoints",      "gameId[7]_VqP_RefillPowerup_0",  "gameId[7]_VqP_RefillPowerup_count",
        "gameId[7]_VqP_Inventory_0",      "gameId[7]_VqP_Inventory_1",      "gameId[7]_VqP_Inventory_count",
        "gameId[7]_VqP_Character_0",      "gameId[7]_VqP_Character_1",      "gameId[7]_VqP_Characters_count",
        "gameId[7]_VqP_selectedCharacter", "gameId[7]_VqP_removeAds",        "gameId[7]_VqP_fullscreen",
        "gameId[7]_VqP_muteEffectsSound", "gameId[7]_VqP_muteBackgroundSound"};
    const CCStoreEntries entries = storedEntries();
    EXPECT_EQ(keysOf(entries), expected);
    EXPECT_EQ(entries.at("gameId[7]_VqP_removeAds"), (CCStoreValue{CCStoreType::Bool, "true"}));
    EXPECT_EQ(entries.at("gameId[7]_VqP_Inventory_count"), (CCStoreValue{CCStoreType::Integer, "2"}));
    // The inventory in ascending id: the refill's power-up 9 was added as 0.
    EXPECT_EQ(entries.at("gameId[7]_VqP_Inventory_0").text, "9:0");
    EXPECT_EQ(entries.at("gameId[7]_VqP_Inventory_1").text, "42:2");
    // Character records are id:flag, and index 1 holds the unlocked character 3.
    EXPECT_EQ(entries.at("gameId[7]_VqP_Character_1").text, "3:1");
}

TEST_F(SettingsControllerTest, SaveBeforeLoadingHasFinishedWritesNothing)
{
    // The store already holds a score text before the controller has loaded.
    CCUserDefault::sharedUserDefault()->setStringForKey("VqP_Scores", "W:1 2 0 3 4 0 5 6 0");
    ASSERT_TRUE(CCUserDefault::sharedUserDefault()->flush());
    // The file's write time lets the test tell that save did not touch the disk.
    const auto written = fs::last_write_time(CCUserDefault::getXMLFilePath());
    const CCStoreEntries before = storedEntries();

    settings().setRemoveAds(true);
    testing::internal::CaptureStderr();
    // Loading is not marked finished, so save must only log; the stored score text and removeAds
    // must stay as they were.
    settings().save();
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "[VqPSettingsController] - save while not loaded  = reset - issue prevented"),
              std::string::npos);
    EXPECT_EQ(storedEntries(), before);
    EXPECT_EQ(fs::last_write_time(CCUserDefault::getXMLFilePath()), written);
    EXPECT_FALSE(CCUserDefault::sharedUserDefault()->getBoolForKey("VqP_removeAds"));
}

TEST_F(SettingsControllerTest, FailedFlushIsReportedUntilASaveSucceeds)
{
    vqSetLoadingFinished(true);
    // A regular file where the store directory would go makes every flush fail.
    const fs::path blocker = dataHome() / "not-a-folder";
    std::ofstream(blocker) << "x";
    CCUserDefault::purgeSharedUserDefault();
    CCUserDefault::setStoreDirectory(blocker / "store");

    testing::internal::CaptureStderr();
    settings().save();
    // finishSaving returns whether the last write succeeded.
    EXPECT_FALSE(settings().finishSaving());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[VqPSettingsController] - save failed"), std::string::npos) << log;
    EXPECT_TRUE(settings().lastSaveFailed());

    testing::internal::CaptureStderr();
    settings().save();
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[VqPSettingsController] - save failed"), std::string::npos) << "the next save reports it too";
    EXPECT_EQ(log.find("save complete"), std::string::npos) << log;
    EXPECT_TRUE(settings().lastSaveFailed());
    // The second write ends before the blocker goes, so its failure cannot be reported
    // to the save after it.
    EXPECT_FALSE(settings().finishSaving());

    // With the blocker gone, the next save succeeds and clears the failure flag. removeAds was
    // never set in this test, so it is stored as false.
    fs::remove(blocker);
    settings().save();
    EXPECT_TRUE(settings().finishSaving());
    EXPECT_FALSE(settings().lastSaveFailed());
    EXPECT_EQ(storedText("VqP_removeAds"), "false");
}

TEST_F(SettingsControllerTest, AbsentKeysLoadTheDefaults)
{
    // A session value set before load must not survive it.
    scoreTable()["Kept"].coins.session = 4;
    settings().load();
    EXPECT_EQ(settings().selectedCharacter(), 0);
    EXPECT_FALSE(settings().isRemoveAds() || settings().isFullscreen() || settings().isEffectsMuted() ||
                 settings().isMusicMuted());
    EXPECT_TRUE(settings().refills().empty());
    EXPECT_TRUE(settings().inventory().empty());
    EXPECT_TRUE(checkpointTable().empty());
    EXPECT_TRUE(lockStateTable().empty());
    // An empty score text leaves the scores empty; the session value is not kept.
    EXPECT_TRUE(scoreTable().empty());
}

TEST_F(SettingsControllerTest, DamagedRecordsAreSkippedAndLoadEndsAtOnce)
{
    CCUserDefault& store = *CCUserDefault::sharedUserDefault();
    // "5:x", "17" and "6:7:8" fail to parse and are skipped without ending the load. "7:-3" is
    // kept, and so is id 3000000000, which fits 32 unsigned bits.
    const std::pair<const char*, const char*> records[] = {
        {"VqP_Inventory_0", "1:2"},         {"VqP_Inventory_1", "3000000000:2"}, {"VqP_Inventory_2", "5:x"},
        {"VqP_Inventory_3", "17"},          {"VqP_Inventory_4", "6:7:8"},        {"VqP_Inventory_5", "7:-3"},
        {"VqP_Inventory_7", "8:1"},         {"VqP_RefillPowerup_0", "9:3:600:-5"},
        {"VqP_RefillPowerup_1", "99999999999:3:600:5"},                          {"VqP_RefillPowerup_2", "10:3:600"},
        {"VqP_RefillPowerup_3", "11:3:600:9223372036854775807"},
        {"VqP_Character_0", "0:1"},         {"VqP_Character_1", ":1"},           {"VqP_Character_2", "2:2"},
    };
    for (const auto& [key, text] : records) {
        store.setStringForKey(key, text);
    }
    // Counts far above the records present: load must stop at the first missing index instead of
    // probing each one, which the one-second bound checks.
    store.setIntegerForKey("VqP_Inventory_count", 2000000000);
    store.setIntegerForKey("VqP_RefillPowerup_count", 2000000000);
    store.setIntegerForKey("VqP_Characters_count", 3);
    store.setStringForKey("VqP_selectedCharacter", "many");

    const auto start = std::chrono::steady_clock::now();
    settings().load();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

    // Index 6 is absent: 8:1 behind it is not read.
    EXPECT_EQ(settings().inventory(), (VqPSettingsController::InventoryTable{{1, 2}, {3000000000u, 2}, {7, -3}}));
    // Refill 1's id is past 32 bits and refill 2 lacks its start, so both are skipped; refill 3
    // keeps the largest start.
    EXPECT_EQ(settings().refills(), (VqPSettingsController::RefillTable{
                                        {9, {-5, 600, 9, 3}}, {11, {INT64_MAX, 600, 11, 3}}}));
    // ":1" has no id and is skipped, "2:2" loads as locked, and the selected character stored as
    // "many" falls back to 0.
    EXPECT_EQ(settings().characters(), (VqPSettingsController::CharacterTable{{0, true}, {2, false}}));
    EXPECT_EQ(settings().selectedCharacter(), 0);
    // A start time far in the future is a full timer, not a wrapped one.
    EXPECT_EQ(settings().refillSecondsLeft(11), 600u);
}

TEST_F(SettingsControllerTest, ResetKeepsScoresLockStatesAndCheckpoints)
{
    // Characters take indices in the order added: 0 is free, 1 is bought with coins.
    addCharacter("kFree");
    addCharacter("kCoins");
    scoreTable()["W"].coins.best = 5;
    checkpointTable()["W"].sectionId = 3;
    lockState("Gate") = false;
    settings().unlockCharacter(1);
    settings().setSelectedCharacter(1);
    settings().setInventoryCount(addPowerup(4), 3);
    settings().startRefill(4, 1, 9);
    settings().setRemoveAds(true);

    // reset(false) relocks character 1, reselects 0 and empties refills and inventory. It leaves
    // removeAds, scores, checkpoints and lock states alone.
    settings().reset(false);
    EXPECT_EQ(settings().characters(), (VqPSettingsController::CharacterTable{{0, true}, {1, false}}));
    EXPECT_EQ(settings().selectedCharacter(), 0);
    EXPECT_TRUE(settings().refills().empty());
    EXPECT_TRUE(settings().inventory().empty());
    EXPECT_TRUE(settings().isRemoveAds());
    EXPECT_EQ(scoreTable().at("W").coins.best, 5);
    EXPECT_EQ(checkpointTable().at("W").sectionId, 3);
    EXPECT_FALSE(lockStateTable().at("Gate"));
}

TEST_F(SettingsControllerTest, ResetWithTheStoreFileStartsTheNextRunFromNothing)
{
    vqSetLoadingFinished(true);
    fillEveryTable(settings(), addPowerup(42));
    settings().save();
    ASSERT_TRUE(settings().finishSaving());
    // After two saves a .bak file sits beside the store file.
    settings().save();
    ASSERT_TRUE(settings().finishSaving());
    const fs::path file = CCUserDefault::getXMLFilePath();
    ASSERT_TRUE(fs::exists(file.string() + ".bak"));

    // reset(true) also deletes the store file and its backup, so the reload finds only defaults.
    settings().reset(true);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file.string() + ".bak"));
    forgetEverything();
    settings().load();
    EXPECT_TRUE(scoreTable().empty());
    EXPECT_TRUE(lockStateTable().empty());
    EXPECT_EQ(settings().characters(), (VqPSettingsController::CharacterTable{{0, true}}));
    EXPECT_FALSE(settings().isMusicMuted());
}

TEST_F(SettingsControllerTest, CharactersUnlockByPurchaseMethodOnFirstAsk)
{
    addCharacter("kCoins");
    addCharacter("kFree");
    // Construction already ran the reset: both are in the table.
    EXPECT_FALSE(settings().isCharacterUnlocked(0));
    EXPECT_TRUE(settings().isCharacterUnlocked(1));

    const auto before = settings().characters();
    // Asking about an index with no character answers false and adds no entry.
    EXPECT_FALSE(settings().isCharacterUnlocked(5));
    EXPECT_EQ(settings().characters(), before);

    settings().unlockCharacter(0);
    EXPECT_TRUE(settings().isCharacterUnlocked(0));
}

TEST_F(SettingsControllerTest, AskingFillsTheTableForCharactersAddedLater)
{
    // The controller is built before any character exists, so its table holds only {0, true}.
    settings();
    addCharacter("kCoins");
    addCharacter("kFree");
    EXPECT_EQ(settings().characters(), (VqPSettingsController::CharacterTable{{0, true}}));
    EXPECT_TRUE(settings().isCharacterUnlocked(1));
    EXPECT_EQ(settings().characters(), (VqPSettingsController::CharacterTable{{0, true}, {1, true}}));
}

TEST_F(SettingsControllerTest, ScreenPlayCountersAreFlushedWithoutThePrefix)
{
    settings().setGameId("7");
    // Play counters are stored under "ScreenPlayed-" with each space turned into an underscore,
    // and without the game id prefix.
    CCUserDefault::sharedUserDefault()->setIntegerForKey("ScreenPlayed-Level_One", 4);
    EXPECT_EQ(settings().screenPlayedCount("Level One"), 4);
    EXPECT_EQ(settings().screenPlayedCount("Level  Two"), 0);

    settings().increaseScreenPlayedCount("Level One");
    // Each increase reaches the store at once.
    EXPECT_EQ(storedText("ScreenPlayed-Level_One"), "5");
    settings().increaseScreenPlayedCount("Level  Two");
    EXPECT_EQ(storedText("ScreenPlayed-Level__Two"), "1");
}

TEST_F(SettingsControllerTest, NamesHoldingASemicolonAreLoggedOnce)
{
    vqSetLoadingFinished(true);
    // Names holding a semicolon are saved but cannot be read back. The second save must not log
    // the same name again.
    scoreTable()["a;b"];
    lockState("c;d");
    testing::internal::CaptureStderr();
    settings().save();
    settings().save();
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string line = "does not read back: a;b";
    ASSERT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << log;
    EXPECT_NE(log.find("does not read back: c;d"), std::string::npos) << log;
}

} // namespace
