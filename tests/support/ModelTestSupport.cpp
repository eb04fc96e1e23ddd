/*
 * Builds the key-name table the model tests install, and turns a RawMap's collected entries into a
 * message-pack map object or its packed bytes. ModelTest::SetUp installs the table after the
 * clean-run setup, so the key indices RawMap looks up come from this table once a test's SetUp has
 * run.
 */
#include "ModelTestSupport.h"

namespace model_test {

std::unordered_map<std::string, int> testKeys()
{
    const std::vector<std::string> names = {
        "id", "Class Name", "children", "value", "Name", "Text", "connectedModelId", "attributeName",
        "variableValue", "isEmpty", "animations", "isXEmpty", "isYEmpty", "animationsX", "animationsY",
        "enum", "points", "preset", "state", "animation", "pos", "color", "gradients", "Load", "Link",
        "Number", "Count", "Speed", "Flag", "Key", "Point", "Size", "Rect", "Map", "Choice", "Color",
        "Gradient", "Sound", "Shape", "Animation", "Sprite", "Edge", "Orientation", "Adjustment",
        "Reference", "Image", "Other"};
    std::unordered_map<std::string, int> keys;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Indices start at 100, so "id" is 100, "Class Name" 101 and "Other", the last name, is
        // 100 + names.size() - 1.
        keys[names[i]] = static_cast<int>(100 + i);
    }
    return keys;
}

void ModelTest::SetUp()
{
    CleanRunTest::SetUp();
    // Installed after the base setup, so the clean run does not undo it before the test body.
    VqMessagePack::setKeys(testKeys());
}

msgpack::object RawMap::object()
{
    msgpack::object map;
    map.type = msgpack::type::MAP;
    map.via.map.size = static_cast<uint32_t>(m_entries.size());
    // The pairs live in m_zone, so the returned object stays usable only while this RawMap lives.
    auto* pairs = static_cast<msgpack::object_kv*>(m_zone.allocate_align(
        sizeof(msgpack::object_kv) * (m_entries.size() + 1), MSGPACK_ZONE_ALIGNOF(msgpack::object_kv)));
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // Keys are written as integer key indices, not as names.
        pairs[i].key = msgpack::object(m_entries[i].first);
        pairs[i].val = m_entries[i].second;
    }
    map.via.map.ptr = pairs;
    return map;
}

std::string RawMap::bytes()
{
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, object());
    return std::string(buffer.data(), buffer.size());
}

} // namespace model_test
