/*
 * Implements the model graph node: it owns its attribute list and deletes it on destruction, holds
 * its children by shared pointer and its parents by weak pointer, and keeps each child link paired
 * with a parent link whichever side starts it. Message-pack reading and writing come in two
 * passes: pack/unpack for the attribute values, then packConnections/unpackConnections, which
 * resolves children by id through the controller, so every model must already exist when the
 * second pass runs. Engine dictionaries mirror both passes. Copies run inside a thread-local clone
 * scope so deep copies through cycles stop. Notifications go to a copy of the observer list first,
 * then to the controller.
 */
#include "model/VqModel.h"

#include "model/VqAttributeString.h"
#include "model/VqMessagePack.h"
#include "model/VqModelController.h"
#include "model/VqModelObserver.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "services/VqLog.h"

#include <algorithm>
#include <unordered_set>

namespace {

const VqKeyName kId("id");
const VqKeyName kClassName("Class Name");
const VqKeyName kChildren("children");
const VqKeyName kNameAttribute("Name");
// This is the id unpack gives a model when its map has no "id".
constexpr unsigned kMissingId = 0xFFFFFFFF;
// Room for most model classes' attributes without growing the list while they are made.
constexpr std::size_t kTypicalAttributeCount = 16;

// The models whose copy is being made on this thread, innermost last.
thread_local std::vector<const VqModel*> t_modelsBeingCloned;

// This dereferences the shared instance unchecked, so every model operation that uses it needs the
// controller to exist.
VqModelController& controller()
{
    return *VqModelController::sharedInstance();
}

} // namespace

// Marks a model as being copied for as long as the scope lives.
class VqModel::CloneScope {
public:
    // Scopes are stack objects, so they end in reverse order, and the destructor's pop_back always
    // removes this scope's own entry.
    explicit CloneScope(const VqModel& model) { t_modelsBeingCloned.push_back(&model); }
    ~CloneScope() { t_modelsBeingCloned.pop_back(); }
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;
};

// The id is taken before any attribute exists. The "Name" attribute joins m_attributes through
// appendNewAttribute from its own constructor, so it is first in pack order.
VqModel::VqModel(const std::string& name) : m_id(controller().nextModelId())
{
    m_attributes.reserve(kTypicalAttributeCount);
    m_nameAttribute = new VqAttributeString(kNameAttribute, this);
    m_nameAttribute->setValue(name, true);
}

VqModel::VqModel(const VqModel& source) : VqMessagePackInterface(), m_id(controller().nextModelId())
{
    m_attributes.reserve(source.m_attributes.size());
    // While the scope lives, isBeingCloned(source) is true, so a deep clone that reaches source
    // again through children or references skips it instead of recursing forever.
    CloneScope scope(source);
    try {
        for (const VqBaseAttribute* attribute : source.m_attributes) {
            attribute->cloneForModel(this);
        }
    } catch (...) {
        deleteAttributes();
        throw;
    }
    // This is looked up by name and exact class, so when the source's "Name" attribute is not a
    // VqAttributeString, this stays null and name() returns empty.
    m_nameAttribute = attributeOfClass<VqAttributeString>(kNameAttribute);
}

VqModel::~VqModel()
{
    deleteAttributes();
}

void VqModel::deleteAttributes()
{
    // Detached first: each attribute's destructor still tells its connection partners,
    // and finds nothing left to remove from this list.
    std::vector<VqBaseAttribute*> attributes;
    attributes.swap(m_attributes);
    // Cleared with the list, so name() returns empty instead of reading a deleted attribute while
    // the destructors run.
    m_nameAttribute = nullptr;
    for (VqBaseAttribute* attribute : attributes) {
        delete attribute;
    }
}

// This mirrors what pack and packConnections may write: "id" and "Class Name" always, "children"
// only when there are children, and each attribute's nested keys plus its own name.
void VqModel::collectKeys() const
{
    VqMessagePack::collectKey(kId);
    VqMessagePack::collectKey(kClassName);
    if (!m_children.empty()) {
        VqMessagePack::collectKey(kChildren);
    }
    for (const VqBaseAttribute* attribute : m_attributes) {
        attribute->collectKeys();
        VqMessagePack::collectKey(attribute->name());
    }
}

void VqModel::pack(VqMessagePack& map) const
{
    map.set(kId, m_id);
    map.set(kClassName, className());
    // A single record is reused, cleared per attribute, and allocated in the map's zone, so the
    // data set into the map lives as long as the map does.
    VqMessagePack record(&map.zone());
    for (const VqBaseAttribute* attribute : m_attributes) {
        record.clear();
        attribute->pack(record);
        // Attributes that write nothing are left out, except while key collection is on, when even
        // empty records are set.
        if (!record.empty() || VqMessagePack::isCollectingKeys()) {
            map.set(attribute->keyName(), record);
        }
    }
}

void VqModel::unpack(const VqMessagePack& map)
{
    // An absent "id" leaves 0xFFFFFFFF, and setId then moves the controller's index entry to that
    // value.
    unsigned id = kMissingId;
    map.read(kId, id);
    setId(id);
    VqMessagePack record;
    for (std::size_t i = 0; i < m_attributes.size(); ++i) {
        // Attributes missing from the map keep their current values.
        if (map.read(m_attributes[i]->keyName(), record)) {
            m_attributes[i]->unpack(record);
        }
    }
}

void VqModel::packConnections(VqMessagePack& map) const
{
    map.set(kId, m_id);
    VqMessagePack record(&map.zone());
    for (const VqBaseAttribute* attribute : m_attributes) {
        record.clear();
        attribute->packConnections(record);
        // Unlike pack, empty connection records are skipped even during key collection.
        if (!record.empty()) {
            map.set(attribute->keyName(), record);
        }
    }
    if (!m_children.empty()) {
        std::vector<unsigned> ids;
        ids.reserve(m_children.size());
        for (const auto& child : m_children) {
            ids.push_back(child->id());
        }
        map.set(kChildren, ids);
    }
}

void VqModel::unpackConnections(const VqMessagePack& map)
{
    const msgpack::object* children = map.find(kChildren);
    // Most connection records hold only the id (and the children): looking every
    // attribute up in them would cost a lookup per attribute of every model for nothing.
    const std::size_t ownKeys = (map.find(kId) ? 1 : 0) + (children ? 1 : 0);
    if (map.entries().size() > ownKeys) {
        VqMessagePack record;
        for (std::size_t i = 0; i < m_attributes.size(); ++i) {
            if (map.read(m_attributes[i]->keyName(), record)) {
                m_attributes[i]->unpackConnections(record);
            }
        }
    }
    if (!children) {
        return;
    }
    if (children->type != msgpack::type::ARRAY) {
        // The attribute records have already been applied when a non-array "children" throws.
        throw msgpack::type_error();
    }
    // One id at a time, so a bad element keeps the children added before it.
    for (uint32_t i = 0; i < children->via.array.size; ++i) {
        // Ids the controller does not know are skipped. An element that is not an unsigned throws
        // from as<unsigned>(). Links are made silently.
        if (auto child = controller().getModel(children->via.array.ptr[i].as<unsigned>())) {
            addChild(child, true);
        }
    }
}

const char* VqModel::className() const
{
    return "VqModel";
}

unsigned VqModel::typeHash() const
{
    return typeHashOf<VqModel>();
}

void VqModel::initWithDictionary(CCDictionary* dictionary)
{
    if (!dictionary) {
        return;
    }
    // A missing "id" gives whatever uintValue returns for an absent key. Attributes are matched by
    // name() here, not keyName() as in unpack.
    setId(dictionary->valueForKey(kId)->uintValue());
    for (std::size_t i = 0; i < m_attributes.size(); ++i) {
        if (CCObject* form = dictionary->objectForKey(m_attributes[i]->name())) {
            m_attributes[i]->setFromDictionary(form);
        }
    }
}

void VqModel::initConnectionsWithDictionary(CCDictionary* dictionary)
{
    if (!dictionary) {
        return;
    }
    for (std::size_t i = 0; i < m_attributes.size(); ++i) {
        // Only dictionary forms reach the attribute; other object types under its name are
        // ignored.
        if (auto* form = dynamic_cast<CCDictionary*>(dictionary->objectForKey(m_attributes[i]->name()))) {
            m_attributes[i]->initConnectionsWithDictionary(form);
        }
    }
    auto* children = dynamic_cast<CCArray*>(dictionary->objectForKey(kChildren));
    if (!children) {
        return;
    }
    for (CCObject* element : *children) {
        // Elements that are not strings are skipped, as are ids the controller cannot find.
        if (auto* id = dynamic_cast<CCString*>(element)) {
            if (auto child = controller().getModel(id->uintValue())) {
                addChild(child, true);
            }
        }
    }
}

CCDictionary* VqModel::dictionary() const
{
    CCDictionary* dictionary = CCDictionary::create();
    // The id is written as a decimal string, so 7 becomes "7". The class name key here is
    // "className", not the "Class Name" used by pack.
    dictionary->setObject(CCString::createWithFormat("%u", m_id), kId);
    dictionary->setObject(CCString::create(className()), "className");
    for (const VqBaseAttribute* attribute : m_attributes) {
        CCDictionary* form = attribute->dictionary();
        // A null form and an empty form are both left out.
        if (form && form->count() > 0) {
            dictionary->setObject(form, attribute->name());
        }
    }
    return dictionary;
}

CCDictionary* VqModel::connectionsDictionary() const
{
    CCDictionary* dictionary = CCDictionary::create();
    dictionary->setObject(CCString::createWithFormat("%u", m_id), kId);
    for (const VqBaseAttribute* attribute : m_attributes) {
        CCDictionary* form = attribute->connectionsDictionary();
        if (form && form->count() > 0) {
            dictionary->setObject(form, attribute->name());
        }
    }
    if (!m_children.empty()) {
        CCArray* ids = CCArray::createWithCapacity(static_cast<unsigned>(m_children.size()));
        for (const auto& child : m_children) {
            ids->addObject(CCString::createWithFormat("%u", child->id()));
        }
        dictionary->setObject(ids, kChildren);
    }
    return dictionary;
}

void VqModel::attributeChanged(VqBaseAttribute* attribute, int kind)
{
    // Observers are iterated over a copy, so an observer may add or remove observers during its
    // callback without breaking the loop.
    for (VqModelObserver* observer : observersCopy()) {
        observer->attributeChanged(attribute, kind);
    }
    controller().onAttributeChanged(attribute, static_cast<unsigned>(kind));
}

void VqModel::copyChildrenFrom(const std::shared_ptr<VqModel>& source, bool deep, bool registerCopies, bool silent)
{
    if (!source) {
        return;
    }
    CloneScope scope(*source);
    // The loop runs over a copy of the source's children, so adding or cloning children cannot
    // invalidate it if the source's list changes meanwhile.
    for (const auto& child : std::vector<std::shared_ptr<VqModel>>(source->m_children)) {
        if (!deep) {
            // A shallow copy shares the same child, which then has this model as one more parent.
            addChild(child, silent);
        } else if (!isBeingCloned(*child)) {
            addChild(child->clone(true, registerCopies), silent);
        }
    }
}

bool VqModel::isKindOf(unsigned hash) const
{
    return isKindOfClass(hash);
}

void VqModel::childAdded(const std::shared_ptr<VqModel>& child)
{
    // sharedSelf is empty once no shared pointer owns the model, and the observers then receive an
    // empty pointer.
    const auto self = sharedSelf();
    for (VqModelObserver* observer : observersCopy()) {
        observer->childAdded(self, child);
    }
}

void VqModel::childRemoved(const std::shared_ptr<VqModel>& child)
{
    const auto self = sharedSelf();
    for (VqModelObserver* observer : observersCopy()) {
        observer->childRemoved(self, child);
    }
}

void VqModel::childrenRemoved()
{
    const auto self = sharedSelf();
    for (VqModelObserver* observer : observersCopy()) {
        observer->childrenRemoved(self);
    }
}

void VqModel::setWeakSelf(const std::shared_ptr<VqModel>& self)
{
    m_weakSelf = self;
}

void VqModel::setId(unsigned id)
{
    // An unchanged id returns early, so the controller is not told about a move.
    if (id == m_id) {
        return;
    }
    const unsigned oldId = m_id;
    m_id = id;
    // The controller is given the old id after m_id already holds the new one.
    controller().changeModelId(*this, oldId);
}

const std::string& VqModel::name() const
{
    // A function-local static gives a reference that stays valid when there is no name attribute.
    static const std::string kNoName;
    return m_nameAttribute ? m_nameAttribute->value() : kNoName;
}

void VqModel::setName(const std::string& name)
{
    if (m_nameAttribute) {
        m_nameAttribute->setValue(name, false);
    }
}

VqBaseAttribute* VqModel::attribute(const std::string& name) const
{
    for (VqBaseAttribute* attribute : m_attributes) {
        if (attribute->name() == name) {
            return attribute;
        }
    }
    return nullptr;
}

void VqModel::addAttribute(VqBaseAttribute* attribute, unsigned index)
{
    // Null attributes and those already present are ignored, so an attribute is never listed
    // twice.
    if (!attribute || indexOfAttribute(attribute) != -1) {
        return;
    }
    // An index past the end appends: with 3 attributes, index 5 or kAppend inserts at position 3.
    const auto position = index < m_attributes.size() ? m_attributes.begin() + index : m_attributes.end();
    m_attributes.insert(position, attribute);
    attribute->setModel(this);
}

void VqModel::removeAttribute(VqBaseAttribute* attribute)
{
    auto it = std::find(m_attributes.begin(), m_attributes.end(), attribute);
    if (it == m_attributes.end()) {
        return;
    }
    // The attribute is not deleted here; it only leaves the list and loses its model link.
    m_attributes.erase(it);
    if (attribute == m_nameAttribute) {
        m_nameAttribute = nullptr;
    }
    attribute->setModel(nullptr);
}

int VqModel::indexOfAttribute(const VqBaseAttribute* attribute) const
{
    auto it = std::find(m_attributes.begin(), m_attributes.end(), attribute);
    return it == m_attributes.end() ? -1 : static_cast<int>(it - m_attributes.begin());
}

void VqModel::addReferencingAttribute(VqBaseAttribute* attribute)
{
    // Duplicates are ignored, so each referencing attribute is listed once.
    if (std::find(m_referencingAttributes.begin(), m_referencingAttributes.end(), attribute)
        == m_referencingAttributes.end()) {
        m_referencingAttributes.push_back(attribute);
    }
}

void VqModel::removeReferencingAttribute(VqBaseAttribute* attribute)
{
    auto it = std::find(m_referencingAttributes.begin(), m_referencingAttributes.end(), attribute);
    if (it != m_referencingAttributes.end()) {
        m_referencingAttributes.erase(it);
    }
}

bool VqModel::acceptsAsChild(const VqModel& child) const
{
    auto settingsHash = controller().generalSettingsTypeHash();
    // The general settings hash may be unset, and then only the cycle check applies.
    if (settingsHash && child.typeHash() == *settingsHash) {
        return false;
    }
    return !isSelfOrAncestor(child);
}

// For example, with A the parent of B and B the parent of C, C.isSelfOrAncestor(A) walks C, B and
// then A, so C refuses A as a child.
bool VqModel::isSelfOrAncestor(const VqModel& model) const
{
    // Parents may be shared (a graph, not a tree), so each is visited once.
    std::vector<const VqModel*> pending{this};
    std::unordered_set<const VqModel*> visited;
    while (!pending.empty()) {
        const VqModel* current = pending.back();
        pending.pop_back();
        if (current == &model) {
            return true;
        }
        // A model reached twice through shared parents is tested again but not expanded again.
        if (!visited.insert(current).second) {
            continue;
        }
        for (const auto& weakParent : current->m_parents) {
            if (auto parent = weakParent.lock()) {
                pending.push_back(parent.get());
            }
        }
    }
    return false;
}

void VqModel::insertChild(const std::shared_ptr<VqModel>& child, unsigned index, bool silent)
{
    // The self check and the cycle check run on this side; addParent runs the same acceptance test
    // from the child's side.
    if (!child || hasChild(child) || !acceptsAsChild(*child)) {
        return;
    }
    auto self = sharedSelf();
    if (!self) {
        VqLog("[VqModel] %s %u: linked to a child before setWeakSelf; link refused", className(), m_id);
        return;
    }
    const std::shared_ptr<VqModel> added = child;
    const auto position = index < m_children.size() ? m_children.begin() + index : m_children.end();
    // The child entry goes in before addParent, so the addChild that addParent makes back on this
    // model returns at hasChild and the pair is made only once.
    m_children.insert(position, added);
    added->addParent(self, silent);
    // Observers hear of the child before notifyChanged, and they hear of it even when the link is
    // silent.
    childAdded(added);
    if (!silent) {
        notifyChanged();
    }
}

void VqModel::removeChild(const std::shared_ptr<VqModel>& child, bool silent)
{
    // A copy first: the argument may be the very entry erased below.
    const std::shared_ptr<VqModel> removed = child;
    auto it = std::find(m_children.begin(), m_children.end(), removed);
    if (it == m_children.end()) {
        return;
    }
    // The entry is erased first, so removeParent's call back to removeChild finds nothing and
    // returns.
    m_children.erase(it);
    removed->removeParent(sharedSelf(), silent);
    childRemoved(removed);
    if (!silent) {
        notifyChanged();
    }
}

void VqModel::removeAllChildren(bool silent)
{
    if (m_children.empty()) {
        return;
    }
    std::vector<std::shared_ptr<VqModel>> removed;
    // After the swap, each child's removeParent calls removeChild on an empty list, so no
    // childRemoved is sent per child; observers get a single childrenRemoved.
    removed.swap(m_children);
    const auto self = sharedSelf();
    for (const auto& child : removed) {
        child->removeParent(self, silent);
    }
    childrenRemoved();
    if (!silent) {
        notifyChanged();
    }
}

void VqModel::dropExpiredParents()
{
    m_parents.erase(std::remove_if(m_parents.begin(), m_parents.end(), [](const auto& p) { return p.expired(); }),
                    m_parents.end());
}

void VqModel::addParent(const std::shared_ptr<VqModel>& parent, bool silent)
{
    const std::shared_ptr<VqModel> added = parent;
    // The acceptance test runs from the parent's side, which refuses the general settings and
    // cycles.
    if (!added || !added->acceptsAsChild(*this)) {
        return;
    }
    dropExpiredParents();
    if (hasParent(added)) {
        return;
    }
    auto self = sharedSelf();
    if (!self) {
        VqLog("[VqModel] %s %u: linked to a parent before setWeakSelf; link refused", className(), m_id);
        return;
    }
    // The parent link is stored before calling addChild, so insertChild's call back to addParent
    // stops at hasParent.
    m_parents.push_back(added);
    added->addChild(self, silent);
}

void VqModel::removeParent(const std::shared_ptr<VqModel>& parent, bool silent)
{
    const std::shared_ptr<VqModel> removed = parent;
    // Expired links are pruned first, so p.lock() in the search never matches through a dead link.
    dropExpiredParents();
    auto it = std::find_if(m_parents.begin(), m_parents.end(),
                           [&](const auto& p) { return p.lock() == removed; });
    if (!removed || it == m_parents.end()) {
        return;
    }
    m_parents.erase(it);
    // The link is erased before the call, so removeChild's call back to removeParent finds no link
    // and stops.
    removed->removeChild(sharedSelf(), silent);
}

bool VqModel::hasChild(const std::shared_ptr<VqModel>& model) const
{
    return std::find(m_children.begin(), m_children.end(), model) != m_children.end();
}

unsigned VqModel::indexOfChild(const std::shared_ptr<VqModel>& model) const
{
    // An absent model gives the child count: with 3 children it returns 3.
    return static_cast<unsigned>(std::find(m_children.begin(), m_children.end(), model) - m_children.begin());
}

std::vector<std::shared_ptr<VqModel>> VqModel::parents() const
{
    std::vector<std::shared_ptr<VqModel>> alive;
    for (const auto& weakParent : m_parents) {
        if (auto parent = weakParent.lock()) {
            alive.push_back(std::move(parent));
        }
    }
    return alive;
}

std::shared_ptr<VqModel> VqModel::parent() const
{
    // Expired links are skipped, so this is the first live parent in link order.
    for (const auto& weakParent : m_parents) {
        if (auto parent = weakParent.lock()) {
            return parent;
        }
    }
    return nullptr;
}

bool VqModel::hasParent(const std::shared_ptr<VqModel>& model) const
{
    return model && std::any_of(m_parents.begin(), m_parents.end(), [&](const auto& p) { return p.lock() == model; });
}

void VqModel::notifyChanged()
{
    const auto self = sharedSelf();
    for (VqModelObserver* observer : observersCopy()) {
        // Observers receive sharedSelf, which may be empty; the controller is told after all of
        // them.
        observer->modelChanged(self);
    }
    controller().onModelChanged(*this);
}

void VqModel::addObserver(VqModelObserver* observer)
{
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end()) {
        m_observers.push_back(observer);
    }
}

void VqModel::removeObserver(VqModelObserver* observer)
{
    // Every equal entry is removed, though addObserver keeps at most one.
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void VqModel::registerIfOwnerRegistered(const VqModel& source)
{
    // A copy is registered only when its source is; the call needs setWeakSelf to have run so that
    // sharedSelf is not empty.
    if (controller().isRegistered(source)) {
        controller().addModel(sharedSelf());
    }
}

bool VqModel::isBeingCloned(const VqModel& model)
{
    // Only this thread's scopes are searched, so a copy of the same model running on another
    // thread does not count.
    return std::find(t_modelsBeingCloned.begin(), t_modelsBeingCloned.end(), &model) != t_modelsBeingCloned.end();
}
