/*
 * Builds the key table from what the given models collect while collecting is switched on, and
 * packs a model or a single attribute into a map on a local zone, whose bytes tests read back.
 */
#include "CatalogueTestSupport.h"

namespace catalogue_test {

void installKeysFor(std::initializer_list<const VqModel*> models, std::vector<std::string> extraNames)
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
        // Indices count up from 100 in first-seen order. A repeated name is ignored by emplace and
        // the map does not grow, so the next new name takes the following index: a, b, a, c gives
        // 100, 101, 102.
        keys.emplace(name, static_cast<int>(100 + keys.size()));
    }
    VqMessagePack::setKeys(keys);
}

PackedRecord packed(const VqModel& model)
{
    msgpack::zone zone;
    VqMessagePack map(&zone);
    model.pack(map);
    return recordFromBytes(bytesOf(map));
}

std::string attributeBytes(const VqBaseAttribute& attribute)
{
    msgpack::zone zone;
    VqMessagePack map(&zone);
    attribute.pack(map);
    return bytesOf(map);
}

std::vector<std::string> attributeNames(const VqModel& model)
{
    std::vector<std::string> names;
    for (const VqBaseAttribute* attribute : model.attributes()) {
        names.push_back(attribute->name());
    }
    return names;
}

} // namespace catalogue_test
