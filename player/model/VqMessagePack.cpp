/*
 * Builds message-pack objects in a caller's zone for writing and converts unpacked objects back
 * into geometry and colour values for reading. An indexed map keeps its entries sorted by key
 * index. A writer's set goes through emplace and one msgpackObject overload, then toObject turns
 * the sorted entries into one map object in the same zone. A reader fills a map with
 * msgpackConvertIndexedMap, whose values point into the unpacked data, and finds entries by binary
 * search. Points, sizes, rectangles and colours travel as fixed-length float arrays, and unpacking
 * runs under limits set by the bytes left.
 */
#include "model/VqMessagePack.h"

#include "model/VqMessagePackInterface.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

msgpack::object* allocateObjects(msgpack::zone& zone, std::size_t count)
{
    // Raw memory that lives as long as the zone; the objects are not constructed, so callers
    // assign every element before the array is used.
    return static_cast<msgpack::object*>(
        zone.allocate_align(count * sizeof(msgpack::object), MSGPACK_ZONE_ALIGNOF(msgpack::object)));
}

msgpack::object arrayObject(msgpack::object* elements, std::size_t count)
{
    msgpack::object array;
    array.type = msgpack::type::ARRAY;
    array.via.array.size = static_cast<uint32_t>(count);
    // An empty array gets a null pointer rather than a zone address.
    array.via.array.ptr = count ? elements : nullptr;
    return array;
}

msgpack::object floatArray(std::initializer_list<float> values, msgpack::zone& zone)
{
    msgpack::object* elements = allocateObjects(zone, values.size());
    std::size_t i = 0;
    for (float value : values) {
        elements[i++] = msgpack::object(value);
    }
    return arrayObject(elements, values.size());
}

} // namespace

msgpack::zone& VqMessagePack::zone() const
{
    if (!m_zone) {
        throw std::logic_error("Zone not set");
    }
    return *m_zone;
}

void VqMessagePack::emplace(int index, const msgpack::object& object)
{
    // Binary search keeps the entries ascending; an index already present returns early, so
    // writing key 10 with 1 and then with 2 leaves 1.
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), index, keyBelow);
    if (it != m_entries.end() && it->first == index) {
        return;
    }
    m_entries.emplace(it, index, object);
}

msgpack::object VqMessagePack::toObject() const
{
    // A map made for reading has no zone, so this throws the zone() logic_error.
    return msgpackObject(*this, zone());
}

msgpack::object VqMessagePack::msgpackObject(int value, msgpack::zone&)
{
    return msgpack::object(value);
}

msgpack::object VqMessagePack::msgpackObject(unsigned int value, msgpack::zone&)
{
    return msgpack::object(value);
}

msgpack::object VqMessagePack::msgpackObject(float value, msgpack::zone&)
{
    return msgpack::object(value);
}

msgpack::object VqMessagePack::msgpackObject(bool value, msgpack::zone&)
{
    return msgpack::object(value);
}

msgpack::object VqMessagePack::msgpackObject(const char* value, msgpack::zone& zone)
{
    // The zone-taking constructors copy the text or elements into the zone, so the source may go
    // away after set.
    return msgpack::object(value, zone);
}

msgpack::object VqMessagePack::msgpackObject(const std::string& value, msgpack::zone& zone)
{
    return msgpack::object(value, zone);
}

msgpack::object VqMessagePack::msgpackObject(const std::vector<unsigned int>& value, msgpack::zone& zone)
{
    return msgpack::object(value, zone);
}

msgpack::object VqMessagePack::msgpackObject(const std::unordered_map<std::string, std::string>& value,
                                             msgpack::zone& zone)
{
    return msgpack::object(value, zone);
}

msgpack::object VqMessagePack::msgpackObject(const std::vector<msgpack::object>& value, msgpack::zone& zone)
{
    return msgpack::object(value, zone);
}

msgpack::object VqMessagePack::msgpackObject(const VqMessagePack& value, msgpack::zone& zone)
{
    // Objects of a nested map that writes into the same zone already live there, so
    // only the key/value table is new; anything else is copied in deeply.
    const bool sameZone = value.m_zone == &zone;
    const std::size_t count = value.m_entries.size();
    auto* pairs = static_cast<msgpack::object_kv*>(
        zone.allocate_align(count * sizeof(msgpack::object_kv), MSGPACK_ZONE_ALIGNOF(msgpack::object_kv)));
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = value.m_entries[i];
        // Keys are written as plain integers, in the entries' ascending order.
        pairs[i].key = msgpack::object(entry.first);
        // A nested reading map has no zone, so its values are copied deeply into this zone rather
        // than left pointing at the other map's data.
        pairs[i].val = sameZone ? entry.second : msgpack::object(entry.second, zone);
    }
    msgpack::object map;
    map.type = msgpack::type::MAP;
    map.via.map.size = static_cast<uint32_t>(count);
    map.via.map.ptr = count ? pairs : nullptr;
    return map;
}

msgpack::object VqMessagePack::msgpackObject(const std::vector<CCPoint>& value, msgpack::zone& zone)
{
    msgpack::object* elements = allocateObjects(zone, value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Each point becomes a two-float array: two points give [[x1, y1], [x2, y2]].
        elements[i] = msgpackObject(value[i], zone);
    }
    return arrayObject(elements, value.size());
}

msgpack::object VqMessagePack::msgpackObject(const CCPoint& value, msgpack::zone& zone)
{
    return floatArray({value.x, value.y}, zone);
}

msgpack::object VqMessagePack::msgpackObject(const CCSize& value, msgpack::zone& zone)
{
    return floatArray({value.width, value.height}, zone);
}

msgpack::object VqMessagePack::msgpackObject(const CCRect& value, msgpack::zone& zone)
{
    return floatArray({value.origin.x, value.origin.y, value.size.width, value.size.height}, zone);
}

msgpack::object VqMessagePack::msgpackObject(const ccColor4F& value, msgpack::zone& zone)
{
    return floatArray({value.r, value.g, value.b, value.a}, zone);
}

msgpack::object VqMessagePack::msgpackObject(const std::array<float, 4>& value, msgpack::zone& zone)
{
    return floatArray({value[0], value[1], value[2], value[3]}, zone);
}

void VqMessagePack::msgpackConvert(const msgpack::object& object, CCPoint& target)
{
    msgpackConvertPoint(object, target);
}

void VqMessagePack::msgpackConvert(const msgpack::object& object, CCSize& target)
{
    CCPoint point;
    msgpackConvertPoint(object, point);
    // A size shares the point form: [w, h] is read as x and y.
    target = CCSize(point.x, point.y);
}

void VqMessagePack::msgpackConvert(const msgpack::object& object, CCRect& target)
{
    float values[4];
    msgpackConvertFloats(object, values, 4);
    // The order matches the writer: origin x, origin y, width, height.
    target = CCRect(values[0], values[1], values[2], values[3]);
}

void VqMessagePack::msgpackConvert(const msgpack::object& object, ccColor4F& target)
{
    float values[4];
    msgpackConvertFloats(object, values, 4);
    // Channels are read in the writer's order: r, g, b, a.
    target = ccc4f(values[0], values[1], values[2], values[3]);
}

void VqMessagePack::msgpackConvert(const msgpack::object& object, std::vector<CCPoint>& target)
{
    msgpackConvertPointVector(object, target);
}

void VqMessagePack::msgpackConvert(const msgpack::object& object, VqMessagePack& target)
{
    msgpackConvertIndexedMap(object, target);
}

void msgpackConvertIndexedMap(const msgpack::object& object, VqMessagePack& target)
{
    if (object.type != msgpack::type::MAP) {
        throw msgpack::type_error();
    }
    // Reuses the target's storage: one record wrapper serves every attribute of a model,
    // so room for a few more keys than the first record holds spares it the regrowth
    // that each larger record would cost.
    constexpr std::size_t kFewKeys = 8;
    std::vector<VqMessagePack::Entry>& entries = target.m_entries;
    entries.clear();
    // A 3-key record still reserves 8 entries, and a 20-key record reserves 20.
    entries.reserve(std::max<std::size_t>(object.via.map.size, kFewKeys));
    for (uint32_t i = 0; i < object.via.map.size; ++i) {
        const msgpack::object_kv& pair = object.via.map.ptr[i];
        // A key that is not an integer, or that does not fit an int, makes the library throw
        // msgpack::type_error.
        const int key = pair.key.as<int>();
        // Maps written in key order (the player's own) only append. Others are sorted by
        // insertion, which records of a few dozen keys afford; a repeated key keeps the
        // value that came first in the file. Entries are built in place: a copy made on
        // the stack first costs more than the rest of the step.
        if (entries.empty() || entries.back().first < key) {
            entries.emplace_back(key, pair.val);
            continue;
        }
        // Here the list is not empty and its last key is at least `key`, so the search never
        // returns end: keys 5, 9, 7 put 7 before 9, and a later 5 is found and skipped.
        const auto position = std::lower_bound(entries.begin(), entries.end(), key, VqMessagePack::keyBelow);
        if (position->first != key) {
            entries.emplace(position, key, pair.val);
        }
    }
    // The values point into the unpacked data, not into a zone of this map's, so dropping the zone
    // makes every later set throw.
    target.m_zone = nullptr;
}

void msgpackConvertFloats(const msgpack::object& object, float* target, std::size_t count)
{
    // The length must match exactly: [1, 2, 3] read as a point throws.
    if (object.type != msgpack::type::ARRAY || object.via.array.size != count) {
        throw msgpack::type_error();
    }
    for (std::size_t i = 0; i < count; ++i) {
        target[i] = object.via.array.ptr[i].as<float>();
    }
}

void msgpackConvertPoint(const msgpack::object& object, CCPoint& target)
{
    float values[2];
    msgpackConvertFloats(object, values, 2);
    target = CCPoint(values[0], values[1]);
}

void msgpackConvertPointVector(const msgpack::object& object, std::vector<CCPoint>& target)
{
    if (object.type != msgpack::type::ARRAY) {
        throw msgpack::type_error();
    }
    // Resizing first lets each point be written in place; a longer target shrinks to the array's
    // length.
    target.resize(object.via.array.size);
    for (uint32_t i = 0; i < object.via.array.size; ++i) {
        msgpackConvertPoint(object.via.array.ptr[i], target[i]);
    }
}

void VqMessagePackInterface::packKeyValue(VqMessagePack& map, const VqKeyName& key,
                                          const std::array<float, 4>& values)
{
    map.set(key, values);
}

msgpack::object_handle unpackModelObject(const char* data, std::size_t size, std::size_t& offset)
{
    // The handle takes over the zone, so the object's data lives exactly as long as the handle.
    auto zone = std::make_unique<msgpack::zone>();
    const msgpack::object object = unpackModelObject(*zone, data, size, offset);
    return msgpack::object_handle(object, std::move(zone));
}

msgpack::object unpackModelObject(msgpack::zone& zone, const char* data, std::size_t size, std::size_t& offset)
{
    constexpr std::size_t kMaxDepth = 16;
    // With size 100 and offset 40, 60 bytes are left: arrays of up to 60 elements, maps of up to
    // 30 pairs, strings and binaries of up to 60 bytes. An offset at or past the end makes every
    // limit 0.
    const std::size_t left = offset < size ? size - offset : 0;
    // Every array element takes at least one byte and every map pair two, so no real
    // container is longer than this; extension types never occur in model files.
    const msgpack::unpack_limit limits(left, left / 2, left, left, 0, kMaxDepth);
    bool referenced = false;
    // On success offset moves past the object; too few bytes, or a limit exceeded, ends in a
    // msgpack exception.
    return msgpack::unpack(zone, data, size, offset, referenced, nullptr, nullptr, limits);
}
