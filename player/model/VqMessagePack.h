// VqMessagePack: one message-pack map of a model file whose keys are integer key
// indices, with typed setters (objects built in a zone, for writing) and finders (objects
// pointing into unpacked file data, for reading); and the program-wide key table that
// turns key names ("id", "value", "Linear Velocity") into those indices.
//
// This is the one header that brings in msgpack: include it from .cpp files only, so the
// headers that every model class includes stay light.
#pragma once

#ifndef MSGPACK_NO_BOOST
#define MSGPACK_NO_BOOST
#endif
#include <msgpack.hpp>

#include "model/VqKeyName.h"

#include "base/CCGeometry.h"
#include "base/ccTypes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class VqMessagePack {
public:
    using Entry = std::pair<int, msgpack::object>;

    // A map for reading (no zone): setters refuse to write into it.
    VqMessagePack() = default;
    // A map for writing; the zone is not owned and must outlive every object written.
    explicit VqMessagePack(msgpack::zone* zone) : m_zone(zone) {}

    // The key table. Installed once per start-up load from "Keys.pack"; between
    // clearKeys and setKeys only the reserved names "id", "Class Name", "value" and
    // "User ID" resolve (to 42, 33, 10, 50), and only while no installed name holds
    // that index.
    static void setKeys(const std::unordered_map<std::string, int>& namesToIndices);
    static void clearKeys();
    // The index of a name for readers: -1 means the key cannot be present.
    static int keyIndex(const std::string& name);
    // The installed index of a name for writers; throws std::runtime_error
    // "A key is not present" (no reserved fall-backs).
    static int requireKeyIndex(const std::string& name);
    // The installed index of a name, or -1.
    static int installedKeyIndex(const std::string& name);
    // Throws std::out_of_range for an index that no installed name has.
    static std::string keyName(int index);

    // Key collection: while on, setters only record the names they would write; this is
    // how a writer learns which names its key list needs.
    static bool isCollectingKeys();
    static void setCollectingKeys(bool collecting);
    static void collectKey(const std::string& name);
    static const std::set<std::string>& collectedKeys();

    // Throws std::logic_error "Zone not set" for a map made for reading.
    msgpack::zone& zone() const;
    bool empty() const { return m_entries.empty(); }
    // Drops the entries and keeps the zone (and the storage, for the next record).
    void clear() { m_entries.clear(); }
    // In ascending key index; one entry per index.
    const std::vector<Entry>& entries() const { return m_entries; }

    // Adds (key index of `name`, value as a message-pack object). Throws "Zone not set"
    // first, then records only the name while collecting keys, else needs the name's
    // installed index. A key already present keeps its first value.
    template <class T>
    void set(const VqKeyName& key, const T& value)
    {
        msgpack::zone& target = zone();
        if (isCollectingKeys()) {
            collectKey(key.name());
            return;
        }
        const int index = key.installedIndex();
        if (index == -1) {
            throwMissingKey();
        }
        emplace(index, msgpackObject(value, target));
    }

    // The entry of a name, or null when the name has no index or the map lacks it.
    // Inline, as every attribute of every model read makes several.
    const msgpack::object* find(const VqKeyName& key) const
    {
        const int index = key.index();
        if (index == -1) {
            return nullptr;
        }
        auto it = std::lower_bound(m_entries.begin(), m_entries.end(), index, keyBelow);
        return it != m_entries.end() && it->first == index ? &it->second : nullptr;
    }

    // Converts the entry of `name` into `target`; false (target untouched) when absent.
    // A present value of the wrong type throws msgpack::type_error.
    template <class T>
    bool read(const VqKeyName& key, T& target) const
    {
        const msgpack::object* object = find(key);
        if (!object) {
            return false;
        }
        msgpackConvert(*object, target);
        return true;
    }

    // The whole map as one message-pack object built in the zone, ready for msgpack::pack.
    msgpack::object toObject() const;

    // Object builders behind `set`, one per value form of the model files.
    static msgpack::object msgpackObject(int value, msgpack::zone& zone);
    static msgpack::object msgpackObject(unsigned int value, msgpack::zone& zone);
    static msgpack::object msgpackObject(float value, msgpack::zone& zone);
    static msgpack::object msgpackObject(bool value, msgpack::zone& zone);
    static msgpack::object msgpackObject(const char* value, msgpack::zone& zone);
    static msgpack::object msgpackObject(const std::string& value, msgpack::zone& zone);
    static msgpack::object msgpackObject(const std::vector<unsigned int>& value, msgpack::zone& zone);
    static msgpack::object msgpackObject(const std::unordered_map<std::string, std::string>& value,
                                         msgpack::zone& zone);
    static msgpack::object msgpackObject(const std::vector<msgpack::object>& value, msgpack::zone& zone);
    static msgpack::object msgpackObject(const VqMessagePack& value, msgpack::zone& zone);
    static msgpack::object msgpackObject(const std::vector<CCPoint>& value, msgpack::zone& zone);
    static msgpack::object msgpackObject(const CCPoint& value, msgpack::zone& zone);
    static msgpack::object msgpackObject(const CCSize& value, msgpack::zone& zone);
    static msgpack::object msgpackObject(const CCRect& value, msgpack::zone& zone);
    static msgpack::object msgpackObject(const ccColor4F& value, msgpack::zone& zone);
    static msgpack::object msgpackObject(const std::array<float, 4>& value, msgpack::zone& zone);

private:
    // Orders the entries by key index for the searches (a closure, so that they inline it).
    static constexpr auto keyBelow = [](const Entry& entry, int key) { return entry.first < key; };

    // Plain types go through the library's own conversions (range-checked integers,
    // floats from any number, booleans only from booleans, strings from str or bin).
    template <class T>
    static void msgpackConvert(const msgpack::object& object, T& target)
    {
        object.convert(target);
    }
    static void msgpackConvert(const msgpack::object& object, CCPoint& target);
    static void msgpackConvert(const msgpack::object& object, CCSize& target);
    static void msgpackConvert(const msgpack::object& object, CCRect& target);
    static void msgpackConvert(const msgpack::object& object, ccColor4F& target);
    static void msgpackConvert(const msgpack::object& object, std::vector<CCPoint>& target);
    static void msgpackConvert(const msgpack::object& object, VqMessagePack& target);

    void emplace(int index, const msgpack::object& object);
    [[noreturn]] static void throwMissingKey();
    friend void msgpackConvertIndexedMap(const msgpack::object& object, VqMessagePack& target);

    std::vector<Entry> m_entries;
    msgpack::zone* m_zone = nullptr;
};

// Fills `target` from a map object (keys converted to int, values kept pointing into the
// unpacked data, which must outlive the wrapper); a repeated key keeps its first value.
// Any other object throws msgpack::type_error.
void msgpackConvertIndexedMap(const msgpack::object& object, VqMessagePack& target);
// An array of exactly two numbers into (x, y); the same form serves sizes.
void msgpackConvertPoint(const msgpack::object& object, CCPoint& target);
// An array of such points.
void msgpackConvertPointVector(const msgpack::object& object, std::vector<CCPoint>& target);
// An array of exactly `count` numbers into floats (rectangles and colours).
void msgpackConvertFloats(const msgpack::object& object, float* target, std::size_t count);

// Unpacks the object that starts at `offset` (advanced past it) with limits that no
// object these bytes can really hold exceeds: containers no longer than the bytes left,
// no extension types, a nesting depth of 16. So corrupt or hostile data ends in a
// msgpack::unpack_error (or type_error) instead of a huge allocation.
msgpack::object_handle unpackModelObject(const char* data, std::size_t size, std::size_t& offset);
// The same into a zone of the caller's, which a walk over many records clears and reuses
// instead of making (and freeing) a zone per record.
msgpack::object unpackModelObject(msgpack::zone& zone, const char* data, std::size_t size, std::size_t& offset);
