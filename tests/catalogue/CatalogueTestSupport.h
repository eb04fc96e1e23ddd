// Shared fixture and message-pack helpers for the catalogue's tests: an empty model
// controller per test, a key list made from what the models under test would write,
// and model records packed to bytes and read back as a model file would be.
#pragma once

#include "model/VqMessagePack.h"
#include "model/VqModel.h"
#include "model/VqModelController.h"

#include "base/CCAutoreleasePool.h"

#include "PackedRecord.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace catalogue_test {

inline VqModelController& controller()
{
    return *VqModelController::sharedInstance();
}

// Installs a key list holding every name the models write, plus `extraNames`, at
// indices far from the reserved ones.
inline void installKeysFor(std::initializer_list<const VqModel*> models, std::vector<std::string> extraNames = {})
{
    VqMessagePack::setCollectingKeys(true);
    for (const VqModel* model : models) {
        model->collectKeys();
    }
    VqMessagePack::setCollectingKeys(false);
    std::vector<std::string> names(VqMessagePack::collectedKeys().begin(), VqMessagePack::collectedKeys().end());
    names.insert(names.end(), extraNames.begin(), extraNames.end());
    std::unordered_map<std::string, int> keys;
    for (const std::string& name : names) {
        keys.emplace(name, static_cast<int>(100 + keys.size()));
    }
    VqMessagePack::setKeys(keys);
}

// The model's attributes record, as an attributes file holds it.
inline PackedRecord packed(const VqModel& model)
{
    msgpack::zone zone;
    VqMessagePack map(&zone);
    model.pack(map);
    return recordFromBytes(bytesOf(map));
}

// The packed bytes of one attribute's record.
inline std::string attributeBytes(const VqBaseAttribute& attribute)
{
    msgpack::zone zone;
    VqMessagePack map(&zone);
    attribute.pack(map);
    return bytesOf(map);
}

inline std::vector<std::string> attributeNames(const VqModel& model)
{
    std::vector<std::string> names;
    for (const VqBaseAttribute* attribute : model.attributes()) {
        names.push_back(attribute->name());
    }
    return names;
}

// Every test starts and ends with an empty controller and no key list.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { controller().clear(); }
    void TearDown() override
    {
        controller().clear();
        VqMessagePack::clearKeys();
        CCPoolManager::sharedPoolManager()->finalize();
    }
};

} // namespace catalogue_test
