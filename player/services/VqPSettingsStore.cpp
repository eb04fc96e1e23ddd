// Saved progress in the key/value store: the keys, their records and load and save.
#include "services/VqPSettingsController.h"

#include "catalogue/settings/VqModelGeneralSettings.h"
#include "services/VqLoadingMark.h"
#include "services/VqLockStates.h"
#include "services/VqLog.h"
#include "services/VqScoreStore.h"

#include "storage/CCUserDefault.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

// Keys without the game id prefix; every use puts keyPrefix() in front.
constexpr char kVersionKey[] = "QK_Version";
constexpr char kScoresKey[] = "VqP_Scores";
constexpr char kLockStatesKey[] = "VqP_LockStates";
constexpr char kCheckpointsKey[] = "PVq_Checkpoints";
constexpr char kSelectedCharacterKey[] = "VqP_selectedCharacter";

// A list saved one record per key, "<stem><n>" for n from 0, with its count. The load
// log names the "id:value" lists as it always has: "<countName> count: %d" and
// "load <recordName>: %s = %s".
struct NumberedList {
    // Record n is stored under the stem followed by n, for example "VqP_Inventory_0".
    const char* stem;
    const char* countKey;
    // Used only in readPairs's log lines; kRefills leaves both null and is read by readRefills,
    // which logs on its own.
    const char* countName = nullptr;
    const char* recordName = nullptr;
};

constexpr NumberedList kRefills{"VqP_RefillPowerup_", "VqP_RefillPowerup_count"};
constexpr NumberedList kInventory{"VqP_Inventory_", "VqP_Inventory_count", "invenotory", "invenotory"};
constexpr NumberedList kCharacters{"VqP_Character_", "VqP_Characters_count", "characters", "character"};

// The format attribute lets GCC and Clang check each call's arguments against its format string.
std::string printed(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string printed(const char* format, ...)
{
    // Output longer than 95 characters is cut by vsnprintf; the longest record written, a refill
    // "%u:%d:%d:%lld", takes at most 10+1+11+1+11+1+20 = 55.
    char buffer[96];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return buffer;
}

std::string numberedKey(const NumberedList& list, int index)
{
    return list.stem + std::to_string(index);
}

// Writes one record per entry, then the count.
template <typename Table, typename Text>
void writeNumbered(CCUserDefault& store, const std::string& prefix, const NumberedList& list, const Table& table,
                   Text text)
{
    // The count written equals the number of records written, so the reader's loop matches the
    // writer's.
    int index = 0;
    for (const auto& entry : table) {
        // Tables are std::map, so record n is the entry with the n-th smallest key; records from
        // an earlier, longer save stay in the store beyond the new count and are not read back.
        store.setStringForKey(prefix + numberedKey(list, index++), text(entry));
    }
    store.setIntegerForKey(prefix + list.countKey, index);
}

// Calls read(key, text) for each record below the count. The writer always writes 0 to
// count - 1, so the first absent (or empty) record ends the list: a damaged count
// cannot make the loop run on.
template <typename Read>
void forEachNumbered(const CCUserDefault& store, const std::string& prefix, const NumberedList& list, int count,
                     Read read)
{
    for (int index = 0; index < count; ++index) {
        const std::string key = prefix + numberedKey(list, index);
        const std::string text = store.getStringForKey(key);
        if (text.empty()) {
            return;
        }
        read(index, key, text);
    }
}

template <typename T>
bool parseField(std::string_view text, T& value)
{
    const char* end = text.data() + text.size();
    // from_chars reads base 10 with no leading whitespace or plus sign; a minus sign fails for the
    // unsigned id.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole field must be consumed: "12a" stops at 'a' and fails, and a number outside the
    // type's range fails with result_out_of_range.
    return error == std::errc() && stop == end && !text.empty();
}

// The ":"-separated fields of a record, each read whole as a decimal number of its own
// type; none when a field is missing, extra or unreadable.
template <typename... T>
std::optional<std::tuple<T...>> parseFields(std::string_view text)
{
    std::vector<std::string_view> fields;
    // Splits at every colon and keeps empty fields: "3:5" gives "3" and "5", while "3:" gives "3"
    // and an empty field that parseField rejects.
    for (std::size_t start = 0;;) {
        const std::size_t colon = text.find(':', start);
        // With colon at npos, substr takes the rest of the text.
        fields.push_back(text.substr(start, colon == std::string_view::npos ? colon : colon - start));
        if (colon == std::string_view::npos) {
            break;
        }
        start = colon + 1;
    }
    if (fields.size() != sizeof...(T)) {
        return std::nullopt;
    }
    std::tuple<T...> values;
    bool read = true;
    std::size_t index = 0;
    // The comma fold runs left to right, so index follows the tuple's order; once read is false
    // the && skips parsing the later fields.
    std::apply([&](auto&... value) { ((read = read && parseField(fields[index++], value)), ...); }, values);
    return read ? std::optional(values) : std::nullopt;
}

void logSkipped(const std::string& key, const std::string& text)
{
    VqLog("[VqPSettingsController] - unreadable record skipped: %s = %s", key.c_str(), text.c_str());
}

// Reads the "id:value" records of `list` into keep(id, value).
template <typename Keep>
void readPairs(const CCUserDefault& store, const std::string& prefix, const NumberedList& list, Keep keep)
{
    // An absent count reads as 0, so nothing is loaded for the list.
    const int count = store.getIntegerForKey(prefix + list.countKey, 0);
    VqLog("%s count: %d", list.countName, count);
    forEachNumbered(store, prefix, list, count, [&](int, const std::string& key, const std::string& text) {
        VqLog("load %s: %s = %s", list.recordName, key.c_str(), text.c_str());
        if (const auto fields = parseFields<std::uint32_t, std::int32_t>(text)) {
            keep(std::get<0>(*fields), std::get<1>(*fields));
        } else {
            logSkipped(key, text);
        }
    });
}

} // namespace

std::string VqPSettingsController::keyPrefix() const
{
    // For game id "abc" every key begins "gameId[abc]_".
    return m_gameId.empty() ? std::string() : "gameId[" + m_gameId + "]_";
}

std::array<std::pair<const char*, bool*>, 4> VqPSettingsController::flagKeys()
{
    // The array order fixes the order in which writeValues saves and readOptions loads the flags.
    return {{{"VqP_removeAds", &m_removeAds},
             {"VqP_fullscreen", &m_fullscreen},
             {"VqP_muteEffectsSound", &m_effectsMuted},
             {"VqP_muteBackgroundSound", &m_musicMuted}}};
}

void VqPSettingsController::load()
{
    // Button defaults go in first, so saved inventory entries overwrite them and power-ups missing
    // from the store keep the default.
    loadInventoryMap();
    VqLog("[VqPSettingsController] - load");
    const CCUserDefault& store = *CCUserDefault::sharedUserDefault();
    const std::string prefix = keyPrefix();
    readTexts(store, prefix);
    readRefills(store, prefix);
    readPairs(store, prefix, kInventory, [this](std::uint32_t id, std::int32_t count) { m_inventory[id] = count; });
    readPairs(store, prefix, kCharacters,
              [this](std::uint32_t index, std::int32_t unlocked) { m_characters[index] = unlocked == 1; });
    readOptions(store, prefix);
    VqLog("[VqPSettingsController] - load complete");
}

void VqPSettingsController::readTexts(const CCUserDefault& store, const std::string& prefix)
{
    const std::string scores = store.getStringForKey(prefix + kScoresKey);
    // The saved version text is read and handed to parseScores together with the scores.
    parseScores(store.getStringForKey(prefix + kVersionKey), scores, false);
    parseLockStates(store.getStringForKey(prefix + kLockStatesKey));
    parseCheckpoints(store.getStringForKey(prefix + kCheckpointsKey));
}

void VqPSettingsController::readRefills(const CCUserDefault& store, const std::string& prefix)
{
    // Refill records run "id:target:duration:start", not in the field order of VqRefillRecord.
    const int count = store.getIntegerForKey(prefix + kRefills.countKey, 0);
    forEachNumbered(store, prefix, kRefills, count, [&](int index, const std::string& key, const std::string& text) {
        VqLog("REFILL value: %s", text.c_str());
        const auto fields = parseFields<std::uint32_t, std::int32_t, std::int32_t, std::int64_t>(text);
        if (!fields) {
            logSkipped(key, text);
            return;
        }
        const auto [id, target, duration, start] = *fields;
        // Keyed by the id inside the record, so of two records with one id the later one wins.
        m_refills[id] = VqRefillRecord{start, duration, id, target};
        VqLog("REFILL %d: %u:%d:%d:%lld", index, id, target, duration, static_cast<long long>(start));
    });
}

void VqPSettingsController::readOptions(const CCUserDefault& store, const std::string& prefix)
{
    // Taken as stored, with no check against the character models.
    m_selectedCharacter = store.getIntegerForKey(prefix + kSelectedCharacterKey, 0);
    // A flag absent from the store reads as false, overwriting the value in memory.
    for (const auto& [key, flag] : flagKeys()) {
        *flag = store.getBoolForKey(prefix + key, false);
    }
}

void VqPSettingsController::save()
{
    // Until the loading-finished mark is set nothing is written, and lastSaveFailed keeps its
    // value.
    if (!vqIsLoadingFinished()) {
        VqLog("[VqPSettingsController] - save while not loaded  = reset - issue prevented");
        return;
    }
    VqLog("[VqPSettingsController] - save for gameId: %s", m_gameId.c_str());
    // Names holding ';' are only logged here; they are still written as they are.
    reportUnsavableNames();
    CCUserDefault& store = *CCUserDefault::sharedUserDefault();
    writeValues(store);
    // noteWriteResult sets lastSaveFailed from this flush alone, so a flush that reports success
    // clears an earlier failure.
    noteWriteResult(store.flush());
}

bool VqPSettingsController::finishSaving()
{
    // Blocks until the pending write ends; its result replaces lastSaveFailed either way.
    const bool written = CCUserDefault::sharedUserDefault()->waitForPendingWrite();
    m_lastSaveFailed = !written;
    if (!written) {
        VqLog("[VqPSettingsController] - save failed");
    }
    return written;
}

void VqPSettingsController::noteWriteResult(bool written)
{
    m_lastSaveFailed = !written;
    VqLog(written ? "[VqPSettingsController] - save complete" : "[VqPSettingsController] - save failed");
}

void VqPSettingsController::writeValues(CCUserDefault& store)
{
    const std::string prefix = keyPrefix();
    // The general settings' version string is written on every save, beside the scores it is read
    // back with.
    store.setStringForKey(prefix + kVersionKey, VqModelGeneralSettings::sharedInstance()->qkVersion());
    store.setStringForKey(prefix + kScoresKey, formatScores());
    store.setStringForKey(prefix + kLockStatesKey, formatLockStates());
    store.setStringForKey(prefix + kCheckpointsKey, formatCheckpoints());
    writeNumbered(store, prefix, kRefills, m_refills, [](const auto& entry) {
        const VqRefillRecord& refill = entry.second;
        // Same field order as readRefills parses, with the start time printed as a long long.
        return printed("%u:%d:%d:%lld", refill.powerupId, refill.targetCount, refill.duration,
                       static_cast<long long>(refill.startTime));
    });
    writeNumbered(store, prefix, kInventory, m_inventory,
                  [](const auto& entry) { return printed("%u:%d", entry.first, entry.second); });
    writeNumbered(store, prefix, kCharacters, m_characters,
                  [](const auto& entry) { return printed("%u:%d", entry.first, entry.second ? 1 : 0); });
    store.setIntegerForKey(prefix + kSelectedCharacterKey, m_selectedCharacter);
    // Each flag is written under its key through the pointer flagKeys pairs with it.
    for (const auto& [key, flag] : flagKeys()) {
        store.setBoolForKey(prefix + key, *flag);
    }
}

// A ";" inside a name splits its record in the saved text; there is no escape for it.
void VqPSettingsController::reportUnsavableNames()
{
    const auto report = [this](const std::string& name) {
        // The && stops before insert for names without ';', so only reported names enter
        // m_reportedNames, and each is logged once for the controller's life.
        if (name.find(';') != std::string::npos && m_reportedNames.insert(name).second) {
            VqLog("[VqPSettingsController] - a name holding ';' does not read back: %s", name.c_str());
        }
    };
    for (const auto& entry : scoreTable()) {
        report(entry.first);
    }
    for (const auto& entry : checkpointTable()) {
        report(entry.first);
    }
    for (const auto& entry : lockStateTable()) {
        report(entry.first);
    }
}
