// CCUserDefault: the engine's key/value store for saved data, one file
// "UserDefault.xml" in a folder the application chooses before first use.
//
// Values change in memory when set; only flush writes. The disk work runs on the
// store's own writer thread (CCStoreWriter), so a save never holds up a frame. Every
// write is atomic and durable and keeps the previous file as a backup, so a crash or
// power loss never leaves a torn store. On load a file that cannot be parsed is kept
// aside (".corrupt") and the backup is used; only when both are unusable does the store
// start empty. A store whose main file is gone was reset: it starts empty and its
// stale backup is dropped at the next flush, so deleted progress never comes back.
//
// The calls below are main-thread only; the writer thread sees nothing but its own
// copies of the values. A flushed write is done before the store is read from disk
// again, before getXMLFilePath and isXMLFileExist answer, and when the store is
// purged (so at a normal exit too).
#pragma once

#include "storage/CCStoreFormat.h"
#include "storage/CCStoreWriter.h"

#include <filesystem>
#include <string>

class CCUserDefault {
public:
    // The shared store, loaded from disk on first use.
    static CCUserDefault* sharedUserDefault();
    // Drops the shared store: values set since the last flush are lost, a flushed
    // write still pending is finished first (the writer thread is joined). The next
    // access loads the store again.
    static void purgeSharedUserDefault();
    // Purges the shared store and removes its file and backup from disk; the next
    // access starts empty.
    static void resetStore();

    // The folder of the store file. Call before first use; a store already loaded
    // keeps its file until it is purged. Without a call the store lives in
    // <data home>/<program name>/.
    static void setStoreDirectory(const std::filesystem::path& directory);
    // The file of the loaded store, or of the store the next access loads (it need
    // not exist yet). Both wait for a pending write first, so a caller that goes on
    // to touch the file finds it settled.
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

    // Hands a snapshot of every value to the writer thread and returns without
    // waiting for the disk; a snapshot not yet written is replaced by this newer one.
    // The answer concerns writes already done, not this one: false when the last
    // completed write failed, or when a write failed since the previous answer of
    // flush or waitForPendingWrite (each failure is logged when it happens and turns
    // at least one answer false). A caller that must know whether this flush reached
    // the disk calls waitForPendingWrite. Values stay in memory whatever happens, for
    // the next try.
    bool flush();
    // Blocks until every flushed snapshot is on disk or has failed. Answers as flush
    // does, now including the last flush's own write: true means every flushed value
    // is on disk. The application calls it on entering the background.
    bool waitForPendingWrite();

private:
    explicit CCUserDefault(std::filesystem::path file);

    template <typename T>
    T read(const std::string& key, T defaultValue) const;
    template <typename T>
    void write(const std::string& key, T value);

    std::filesystem::path m_file;
    CCStoreEntries m_entries;
    CCStoreWriter m_writer;
};
