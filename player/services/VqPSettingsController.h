// VqPSettingsController: everything the player earns or chooses between runs, kept in
// the engine's key/value store (CCUserDefault): the score and checkpoint texts (see
// VqScoreStore.h), the lock states (VqLockStates.h), the power-up inventory with its
// refill timers, which characters are unlocked and which is selected, and the option
// flags (ads removed, fullscreen, effects and music muted). It also counts how often
// each screen was played, and advances the refill timers once a second on the
// director's scheduler.
//
// One controller, made on first use; the launch handler purges the one the start-up
// code loaded and a fresh one is made on next use. Nothing is written before the
// loading-finished mark (VqLoadingMark.h) is set. Every save flushes the store.
//
// Saved keys, in the order save writes them, each behind "gameId[<id>]_" when a game id
// is set: "QK_Version", "VqP_Scores", "VqP_LockStates", "PVq_Checkpoints",
// "VqP_RefillPowerup_<n>" ("id:target:duration:start") and "VqP_RefillPowerup_count",
// "VqP_Inventory_<n>" ("id:count") and "VqP_Inventory_count", "VqP_Character_<n>"
// ("index:1|0") and "VqP_Characters_count", "VqP_selectedCharacter", then the bools
// "VqP_removeAds", "VqP_fullscreen", "VqP_muteEffectsSound", "VqP_muteBackgroundSound".
// The "ScreenPlayed-<screen key>" counters never take the prefix.
//
// Main thread only.
#pragma once

#include "base/CCObject.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

class CCScheduler;
class CCUserDefault;
class VqModelAssetPowerup;

// A running refill: one unit is added to the power-up's inventory once `duration`
// seconds have passed since `startTime`.
struct VqRefillRecord {
    // Seconds since 1970.
    std::int64_t startTime = 0;
    // Seconds.
    std::int32_t duration = 0;
    std::uint32_t powerupId = 0;
    // Refilling stops when the inventory reaches it.
    std::int32_t targetCount = 0;

    bool operator==(const VqRefillRecord&) const = default;
};

class VqPSettingsController : public CCObject {
public:
    // By power-up model id, ascending.
    using RefillTable = std::map<std::uint32_t, VqRefillRecord>;
    using InventoryTable = std::map<std::uint32_t, std::int32_t>;
    // By character index: the position among the VqModelAssetCharacter models.
    using CharacterTable = std::map<std::uint32_t, bool>;

    static VqPSettingsController* sharedInstance();
    // Releases the controller; the next sharedInstance makes a fresh one.
    static void purgeSharedInstance();

    // --- the store (VqPSettingsStore.cpp) ----------------------------------------------
    // Reads every saved value. Tables are not emptied first: saved entries overwrite
    // what is there, and session scores survive (see parseScores).
    virtual void load();
    // Writes every saved value and flushes the store; refused before the
    // loading-finished mark. The disk write finishes on the store's writer thread, so a
    // failure shows at the next save or at finishSaving.
    virtual void save();
    // Waits until every save is on disk (the application calls it on going to the
    // background); false, logged as a failed save, when a write failed.
    bool finishSaving();
    // True from a failed write until a save is known to have succeeded: until then the
    // store holds older progress than memory, and must not be loaded over it.
    bool lastSaveFailed() const { return m_lastSaveFailed; }
    // The game id of the key prefix; empty (the default) means no prefix.
    const std::string& gameId() const { return m_gameId; }
    void setGameId(const std::string& gameId) { m_gameId = gameId; }

    // --- progress (VqPSettingsController.cpp) -----------------------------------------
    // Characters back to their "Purchase Method" ("kFree" unlocked), the first selected,
    // refills and inventory emptied and refilled from the power-up buttons. Scores, lock
    // states, checkpoints and the flags stay. With `deleteStoreFile` the store's file and
    // backup are removed too, so the next run starts from nothing.
    void reset(bool deleteStoreFile);
    // Answers the stored entry; without one, the character model at `index` decides
    // (and is remembered). An index past the character models answers false.
    bool isCharacterUnlocked(std::uint32_t index);
    void unlockCharacter(std::uint32_t index);
    std::int32_t selectedCharacter() const { return m_selectedCharacter; }
    void setSelectedCharacter(std::int32_t index) { m_selectedCharacter = index; }
    // The key "ScreenPlayed-<key>" with every blank made "_"; 0 when absent.
    std::int32_t screenPlayedCount(const std::string& screenKey) const;
    // Counts one more play, written and flushed at once.
    void increaseScreenPlayedCount(const std::string& screenKey);

    // --- inventory and refills (VqPSettingsRefills.cpp) -------------------------------
    // Sets the inventory of every refillable power-up of a screen's power-up buttons to
    // the button's "Max Refill".
    void loadInventoryMap();
    // 0 for an empty pointer; else the count held, added as 0 when absent.
    std::int32_t inventoryCount(const std::shared_ptr<VqModelAssetPowerup>& powerup);
    void setInventoryCount(const std::shared_ptr<VqModelAssetPowerup>& powerup, std::int32_t count);
    // Starts a timer of `minutes` for one unit, unless one runs for the power-up or its
    // inventory already reaches `targetCount`.
    void startRefill(std::uint32_t powerupId, std::int32_t minutes, std::int32_t targetCount);
    // Seconds until the power-up's next unit, within [0, duration]; 0 without a timer.
    std::uint32_t refillSecondsLeft(std::uint32_t powerupId) const;
    void removeRefill(std::uint32_t powerupId);
    // The refill tick, every second (the frame time is not used): each timer that has
    // run out adds one unit and, below its target, starts again from now. So time spent
    // with the program closed yields one unit, by design.
    void update(float) override;

    const RefillTable& refills() const { return m_refills; }
    const InventoryTable& inventory() const { return m_inventory; }
    const CharacterTable& characters() const { return m_characters; }

    // --- options ----------------------------------------------------------------------
    bool isRemoveAds() const { return m_removeAds; }
    void setRemoveAds(bool removeAds) { m_removeAds = removeAds; }
    bool isFullscreen() const { return m_fullscreen; }
    void setFullscreen(bool fullscreen) { m_fullscreen = fullscreen; }
    // The slow-start flag (not saved): the launch took more than 0.4 s.
    bool isLowPerformance() const { return m_lowPerformance; }
    void setLowPerformance(bool lowPerformance) { m_lowPerformance = lowPerformance; }
    // The sound controller's two mute flags.
    bool isEffectsMuted() const { return m_effectsMuted; }
    void setEffectsMuted(bool muted) { m_effectsMuted = muted; }
    bool isMusicMuted() const { return m_musicMuted; }
    void setMusicMuted(bool muted) { m_musicMuted = muted; }
    // Kept for the ad controller (not saved).
    const std::string& adNetworkOrder() const { return m_adNetworkOrder; }
    void setAdNetworkOrder(std::string order) { m_adNetworkOrder = std::move(order); }

private:
    VqPSettingsController();
    ~VqPSettingsController() override;

    // VqPSettingsStore.cpp
    // "gameId[<id>]_", or empty without a game id.
    std::string keyPrefix() const;
    // The option flags under their keys, in the order they are saved.
    std::array<std::pair<const char*, bool*>, 4> flagKeys();
    void writeValues(CCUserDefault& store);
    // Logs the outcome of a flush and keeps it for lastSaveFailed.
    void noteWriteResult(bool written);
    void readTexts(const CCUserDefault& store, const std::string& prefix);
    void readRefills(const CCUserDefault& store, const std::string& prefix);
    void readOptions(const CCUserDefault& store, const std::string& prefix);
    void reportUnsavableNames();

    // Kept (retained) so the tick is unscheduled where it was scheduled, even after the
    // director has been replaced.
    CCScheduler* m_scheduler = nullptr;
    RefillTable m_refills;
    InventoryTable m_inventory;
    CharacterTable m_characters;
    bool m_removeAds = false;
    bool m_lowPerformance = false;
    bool m_fullscreen = false;
    bool m_effectsMuted = false;
    bool m_musicMuted = false;
    std::int32_t m_selectedCharacter = 0;
    std::string m_gameId;
    std::string m_adNetworkOrder;
    bool m_lastSaveFailed = false;
    // Names holding ";" already logged: each is logged once.
    std::set<std::string> m_reportedNames;
};
