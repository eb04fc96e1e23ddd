// Small model classes, a key list and message-pack helpers for the model framework's
// tests. The catalogue's real classes come later; these exercise the same machinery.
#pragma once

#include "model/VqAttributeString.h"
#include "model/VqMessagePack.h"
#include "model/VqModelClass.h"
#include "model/VqModelController.h"

#include "base/CCAutoreleasePool.h"

#include "PackedRecord.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace model_test {

// A plain model with one string attribute of its own ("Text").
class TestModel : public VqModelClass<TestModel, VqModel> {
public:
    static constexpr const char kClassName[] = "TestModel";
    explicit TestModel(const std::string& name = "Test") : VqModelClass(name)
    {
        m_text = new VqAttributeString("Text", this);
    }
    TestModel(const TestModel& source) : VqModelClass(source) { m_text = attributeOfClass<VqAttributeString>("Text"); }

    VqAttributeString* text() const { return m_text; }

private:
    VqAttributeString* m_text = nullptr;
};

// A class below TestModel: a kind of TestModel, not exactly one.
class TestDerivedModel : public VqModelClass<TestDerivedModel, TestModel> {
public:
    static constexpr const char kClassName[] = "TestDerivedModel";
    TestDerivedModel() : VqModelClass("Derived") {}
};

// Stands in for the general settings: never a child.
class TestSettingsModel : public VqModelClass<TestSettingsModel, VqModel> {
public:
    static constexpr const char kClassName[] = "TestSettingsModel";
    TestSettingsModel() : VqModelClass("") {}
};

template <class T = TestModel>
std::shared_ptr<T> make(unsigned id = 0)
{
    auto model = VqModelController::createModel<T>();
    if (id) {
        model->setId(id);
    }
    return model;
}

template <class T = TestModel>
std::shared_ptr<T> makeRegistered(unsigned id)
{
    auto model = make<T>(id);
    VqModelController::sharedInstance()->addModel(model);
    return model;
}

// Every key name the tests write, at indices far from the reserved ones.
inline std::unordered_map<std::string, int> testKeys()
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
        keys[names[i]] = static_cast<int>(100 + i);
    }
    return keys;
}

// Every test starts from an empty controller with the test key list installed, and
// leaves nothing behind.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller().clear();
        VqMessagePack::setKeys(testKeys());
    }
    void TearDown() override
    {
        controller().clear();
        VqMessagePack::clearKeys();
        CCPoolManager::sharedPoolManager()->finalize();
    }
    static VqModelController& controller() { return *VqModelController::sharedInstance(); }
};

// Packs into a wrapper, turns it into bytes and unpacks them again, as a model file
// round trip does.
template <class Writer>
PackedRecord roundTrip(Writer write)
{
    msgpack::zone zone;
    VqMessagePack map(&zone);
    write(map);
    return recordFromBytes(bytesOf(map));
}

// Message-pack bytes of a map from key names to any packable values, written by the
// library directly (not through the code under test).
class RawMap {
public:
    template <class T>
    RawMap& add(const std::string& name, const T& value)
    {
        m_entries.emplace_back(VqMessagePack::requireKeyIndex(name), msgpack::object(value, m_zone));
        return *this;
    }
    RawMap& addObject(const std::string& name, const msgpack::object& value)
    {
        m_entries.emplace_back(VqMessagePack::requireKeyIndex(name), msgpack::object(value, m_zone));
        return *this;
    }
    msgpack::object object()
    {
        msgpack::object map;
        map.type = msgpack::type::MAP;
        map.via.map.size = static_cast<uint32_t>(m_entries.size());
        auto* pairs = static_cast<msgpack::object_kv*>(m_zone.allocate_align(
            sizeof(msgpack::object_kv) * (m_entries.size() + 1), MSGPACK_ZONE_ALIGNOF(msgpack::object_kv)));
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            pairs[i].key = msgpack::object(m_entries[i].first);
            pairs[i].val = m_entries[i].second;
        }
        map.via.map.ptr = pairs;
        return map;
    }
    std::string bytes()
    {
        msgpack::sbuffer buffer;
        msgpack::pack(buffer, object());
        return std::string(buffer.data(), buffer.size());
    }
    PackedRecord record() { return recordFromBytes(bytes()); }
    msgpack::zone& zone() { return m_zone; }

private:
    msgpack::zone m_zone;
    std::vector<std::pair<int, msgpack::object>> m_entries;
};

} // namespace model_test
