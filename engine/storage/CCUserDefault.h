// CCUserDefault: the engine's key/value store for saved data, one file
// "UserDefault.xml" in a folder the application chooses before first use.
//
// Values change in memory when set; only flush writes. Every flush is atomic and
// durable and keeps the previous file as a backup, so a crash or power loss never
// leaves a torn store. On load a file that cannot be parsed is kept aside
// (".corrupt") and the backup is used; only when both are unusable does the store
// start empty. A store whose main file is gone was reset: it starts empty and its
// stale backup is dropped at the next flush, so deleted progress never comes back.
//
// Main thread only.
#pragma once

#include "storage/CCStoreFormat.h"

#include <filesystem>
#include <string>

class CCUserDefault {
public:
    // The shared store, loaded from disk on first use.
    static CCUserDefault* sharedUserDefault();
    // Drops the shared store without writing; the next access loads it again.
    static void purgeSharedUserDefault();
    // Purges the shared store and removes its file and backup from disk; the next
    // access starts empty.
    static void resetStore();

    // The folder of the store file. Call before first use; a store already loaded
    // keeps its file until it is purged. Without a call the store lives in
    // <data home>/<program name>/.
    static void setStoreDirectory(const std::filesystem::path& directory);
    // The file of the loaded store, or of the store the next access loads (it need
    // not exist yet).
    static std::string getXMLFilePath();
    static bool isXMLFileExist();

    // A getter answers the default (false, 0, "" without one) when the key is absent
    // or its stored text does not read as the asked type.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes every value to disk; false (logged) when the file could not be written,
    // the values then stay in memory for the next try.
    bool flush();

private:
    explicit CCUserDefault(std::filesystem::path file);

    template <typename T>
    T read(const std::string& key, T defaultValue) const;
    template <typename T>
    void write(const std::string& key, T value);

    std::filesystem::path m_file;
    CCStoreEntries m_entries;
};
