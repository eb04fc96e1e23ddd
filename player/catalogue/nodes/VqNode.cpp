/*
 * Reads and writes a screen-graph node's connection record, and recreates undeclared links before
 * the base class reads the connections. Writing adds the node's attribute count, in both the
 * message-pack form and the dictionary form. Reading compares that count with the node's own. Only
 * on a mismatch does it turn each unknown key whose record names a source model into a follower
 * link, and then it hands the record to the base. The file also builds the base links "Position"
 * and "Load", finds the node's screen, and picks a free default name from the registered models of
 * one type.
 */
#include "catalogue/nodes/VqNode.h"

#include "catalogue/screens/VqModelScreen.h"
#include "model/VqMessagePack.h"
#include "model/VqModelController.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <cstddef>
#include <stdexcept>
#include <unordered_set>

namespace {

const VqKeyName kAttributesCount("attributesCount");
const VqKeyName kConnectedModelId("connectedModelId");
// These keys belong to the model record itself, so they are never taken for links, even though
// they sit among the same entries.
const char* const kModelKeys[] = {"id", "attributesCount", "children"};

bool isModelKey(const std::string& name)
{
    for (const char* key : kModelKeys) {
        if (name == key) {
            return true;
        }
    }
    return false;
}

// The name of a record entry's key; empty for an index the key list lacks.
std::string entryName(int index)
{
    // keyName throws out_of_range for an index past the key list; turning that into an empty name
    // lets unpackConnections skip the entry instead of failing the whole read.
    try {
        return VqMessagePack::keyName(index);
    } catch (const std::out_of_range&) {
        return {};
    }
}

// Whether a link record names its source model.
bool namesSourceModel(const msgpack::object& value)
{
    // A link record is a map; a value of any other type is not a link.
    if (value.type != msgpack::type::MAP) {
        return false;
    }
    VqMessagePack record;
    msgpackConvertIndexedMap(value, record);
    return record.find(kConnectedModelId) != nullptr;
}

bool namesSourceModel(CCObject* value)
{
    // A value that is not a dictionary casts to null and counts as not naming a source.
    auto* record = dynamic_cast<CCDictionary*>(value);
    const CCString* source = record ? record->stringForKey(kConnectedModelId) : nullptr;
    // An empty id counts as no source here, while the message-pack form only checks that the key
    // is present.
    return source && source->length() > 0;
}

} // namespace

// Plain link attributes hold no value, so the nodes make theirs by hand.
VqNode::VqNode(const std::string& name)
    : VqModelClass(name), m_position(new VqAttributePoint(VqKeyName("Position"), this)),
      m_load(new VqAttribute(VqKeyName("Load"), this))
{
    // Other nodes' follower links end on this source.
    m_load->setConnectionMode(VqBaseAttribute::kSource, true);
}

// The base copy already holds the attributes, so the two members are found again by name and class
// rather than made anew.
VqNode::VqNode(const VqNode& source)
    : VqModelClass(source),
      m_position(attributeOfClass<VqAttributePoint>("Position")),
      m_load(attributeOfClass<VqAttribute>("Load"))
{
}

void VqNode::collectKeys() const
{
    VqModelClass::collectKeys();
    VqMessagePack::collectKey(kAttributesCount);
}

void VqNode::packConnections(VqMessagePack& map) const
{
    VqModelClass::packConnections(map);
    // Every attribute counts, declared ones included: a bare VqNode with "Position" and "Load"
    // writes 2.
    map.set(kAttributesCount, static_cast<unsigned>(attributes().size()));
}

void VqNode::unpackConnections(const VqMessagePack& map)
{
    unsigned count = 0;
    // If the key is missing or the counts match, the scan is skipped. For example, a record with 4
    // read into a fresh node with 2 attributes scans for the 2 extra links.
    if (map.read(kAttributesCount, count) && count != attributes().size()) {
        for (const auto& [index, value] : map.entries()) {
            const std::string name = entryName(index);
            // Keys that already have an attribute are skipped, so declared links and links already
            // added are not made twice.
            if (!name.empty() && !isModelKey(name) && !attribute(name) && namesSourceModel(value)) {
                addLink(name);
            }
        }
    }
    // The base reads the record only after the extra links exist.
    VqModelClass::unpackConnections(map);
}

void VqNode::initConnectionsWithDictionary(CCDictionary* dictionary)
{
    // The dictionary form stores the count as a string; a null dictionary or a missing key skips
    // the scan.
    const CCString* count = dictionary ? dictionary->stringForKey(kAttributesCount) : nullptr;
    if (count && count->uintValue() != attributes().size()) {
        for (const auto& [name, value] : *dictionary) {
            if (!isModelKey(name) && !attribute(name) && namesSourceModel(value)) {
                addLink(name);
            }
        }
    }
    VqModelClass::initConnectionsWithDictionary(dictionary);
}

CCDictionary* VqNode::connectionsDictionary() const
{
    CCDictionary* dictionary = VqModelClass::connectionsDictionary();
    // Written with "%u" so that initConnectionsWithDictionary can read it back with uintValue.
    dictionary->setObject(CCString::createWithFormat("%u", static_cast<unsigned>(attributes().size())),
                          kAttributesCount);
    return dictionary;
}

std::shared_ptr<VqModelScreen> VqNode::screen() const
{
    return screenOfNode(*this);
}

std::string VqNode::firstFreeName(unsigned typeHash, const std::string& prefix)
{
    std::unordered_set<std::string> taken;
    // Only models of exactly this type hash block a name.
    for (const auto& model : VqModelController::sharedInstance()->modelsOfType(typeHash)) {
        taken.insert(model->name());
    }
    // At most one more number than there are names, so this always ends.
    for (std::size_t number = 1;; ++number) {
        // With "New World 1" and "New World 3" taken, the loop returns "New World 2".
        std::string name = prefix + std::to_string(number);
        if (!taken.count(name)) {
            return name;
        }
    }
}

void VqNode::addLink(const std::string& name)
{
    // No pointer is kept; the link is reached later by its name through attribute().
    auto* link = new VqAttribute(VqKeyName(name), this);
    link->setConnectionMode(VqBaseAttribute::kFollower, true);
}
