// Small model classes, a key list and message-pack helpers for the model framework's
// tests. The catalogue's real classes come later; these exercise the same machinery.
#pragma once

#include "model/VqAttributeString.h"
#include "model/VqMessagePack.h"
#include "model/VqModelClass.h"
#include "model/VqModelController.h"

#include "CleanRun.h"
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
        m_text = new VqAttributeString(VqKeyName("Text"), this);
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
std::unordered_map<std::string, int> testKeys();

// Every test starts from a clean run with the test key list installed.
class ModelTest : public CleanRunTest {
protected:
    void SetUp() override;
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
    msgpack::object object();
    std::string bytes();
    PackedRecord record() { return recordFromBytes(bytes()); }
    msgpack::zone& zone() { return m_zone; }

private:
    msgpack::zone m_zone;
    std::vector<std::pair<int, msgpack::object>> m_entries;
};

} // namespace model_test
