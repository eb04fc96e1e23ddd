/*
 * Provides a process-wide key/value store held in memory as typed text entries. The constructor
 * loads the file with ccLoadStore, getters and setters touch only the in-memory map, and flush
 * hands a copy to the CCStoreWriter member for background saving. The shared instance lives in a
 * function-local static unique_ptr, so purging or normal exit destroys the writer, which finishes
 * a pending write. The store directory is fixed on first use unless setStoreDirectory has changed
 * it.
 */
#include "storage/CCUserDefault.h"

#include "storage/CCStoreFiles.h"
#include "storage/CCStoreLocation.h"

#include <cerrno>
#include <charconv>
#include <memory>
#include <optional>
#include <type_traits>

namespace {

constexpr const char* kFileName = "UserDefault.xml";

std::unique_ptr<CCUserDefault>& sharedStore()
{
    // Destroyed at normal exit, which runs the writer's destructor and finishes a pending write.
    static std::unique_ptr<CCUserDefault> store;
    return store;
}

std::filesystem::path& storeDirectory()
{
    // program_invocation_short_name is glibc's short program name. It is evaluated only on first
    // use, and setStoreDirectory replaces the value.
    static std::filesystem::path directory = ccDataHome() / program_invocation_short_name;
    return directory;
}

template <typename T>
constexpr CCStoreType storeTypeOf()
{
    if constexpr (std::is_same_v<T, bool>) {
        return CCStoreType::Bool;
    } else if constexpr (std::is_same_v<T, int>) {
        return CCStoreType::Integer;
    } else if constexpr (std::is_same_v<T, float>) {
        return CCStoreType::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        return CCStoreType::Double;
    } else {
        // Only std::string reaches this branch among the types the setters pass.
        return CCStoreType::String;
    }
}

// Numbers use the shortest text that reads back to the same value, in every locale.
template <typename T>
std::string toText(T value)
{
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else {
        char buffer[64];
        // to_chars without a format gives the shortest round-trip text, e.g. 0.1f gives "0.1",
        // independent of locale. 64 bytes hold any int, float or double.
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, end);
    }
}

// The whole text must read as the type; anything else is not a value of it.
template <typename T>
std::optional<T> fromText(const std::string& text)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (text == "true" || text == "false") {
            // Only the exact words are accepted, so "1" or "True" read as absent and the caller's
            // default is returned.
            return text == "true";
        }
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else {
        T value{};
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // from_chars accepts no leading spaces or '+', and an out-of-range number gives an error.
        // For example "3.5" read as int stops at '.', so the default is returned.
        if (error != std::errc() || stop != end) {
            return std::nullopt;
        }
        return value;
    }
}

} // namespace

// m_file must be declared before m_entries and m_writer, because both are built from it.
// Destruction runs in reverse, so the writer finishes before the entries go.
CCUserDefault::CCUserDefault(std::filesystem::path file)
    : m_file(std::move(file))
    , m_entries(ccLoadStore(m_file))
    , m_writer(m_file)
{
}

CCUserDefault* CCUserDefault::sharedUserDefault()
{
    std::unique_ptr<CCUserDefault>& store = sharedStore();
    if (!store) {
        // Uses new rather than make_unique because the constructor is private.
        store.reset(new CCUserDefault(getXMLFilePath()));
    }
    return store.get();
}

void CCUserDefault::purgeSharedUserDefault()
{
    sharedStore().reset();
}

void CCUserDefault::resetStore()
{
    // Takes the path before purging, because afterwards the answer would come from storeDirectory
    // and could name a different file.
    const std::filesystem::path file = getXMLFilePath();
    // Purging first joins the writer, so a pending write cannot recreate the file after it is
    // removed.
    purgeSharedUserDefault();
    ccRemoveStore(file);
}

void CCUserDefault::setStoreDirectory(const std::filesystem::path& directory)
{
    storeDirectory() = directory;
}

std::string CCUserDefault::getXMLFilePath()
{
    if (sharedStore()) {
        // settle, not finish, so a failure stays unreported for the next flush or
        // waitForPendingWrite to return.
        sharedStore()->m_writer.settle();
        return sharedStore()->m_file.string();
    }
    return (storeDirectory() / kFileName).string();
}

bool CCUserDefault::isXMLFileExist()
{
    std::error_code error;
    // The error_code overload does not throw; an error reads as "no file".
    return std::filesystem::is_regular_file(getXMLFilePath(), error);
}

template <typename T>
T CCUserDefault::read(const std::string& key, T defaultValue) const
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        return defaultValue;
    }
    // The stored type is ignored and the text is parsed as the asked type, so an int saved as "3"
    // reads back as 3.0 from getFloatForKey.
    return fromText<T>(found->second.text).value_or(defaultValue);
}

template <typename T>
void CCUserDefault::write(const std::string& key, T value)
{
    // Replaces both the type and the text, so a key set as int and then as string is stored as a
    // string.
    m_entries[key] = CCStoreValue{storeTypeOf<T>(), toText(std::move(value))};
}

bool CCUserDefault::getBoolForKey(const std::string& key, bool defaultValue) const
{
    return read(key, defaultValue);
}

int CCUserDefault::getIntegerForKey(const std::string& key, int defaultValue) const
{
    return read(key, defaultValue);
}

float CCUserDefault::getFloatForKey(const std::string& key, float defaultValue) const
{
    return read(key, defaultValue);
}

double CCUserDefault::getDoubleForKey(const std::string& key, double defaultValue) const
{
    return read(key, defaultValue);
}

std::string CCUserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    // T is deduced as std::string from the const reference, which selects the text branches.
    return read(key, defaultValue);
}

void CCUserDefault::setBoolForKey(const std::string& key, bool value)
{
    write(key, value);
}

void CCUserDefault::setIntegerForKey(const std::string& key, int value)
{
    write(key, value);
}

void CCUserDefault::setFloatForKey(const std::string& key, float value)
{
    write(key, value);
}

void CCUserDefault::setDoubleForKey(const std::string& key, double value)
{
    write(key, value);
}

void CCUserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    write(key, value);
}

bool CCUserDefault::flush()
{
    // The whole map is copied, so the writer thread never shares m_entries with later setter
    // calls.
    return m_writer.submit(m_entries);
}

bool CCUserDefault::waitForPendingWrite()
{
    return m_writer.finish();
}
