/*
 * Base of every attribute. It joins its owner model on construction and leaves it on destruction,
 * and it keeps links between attributes. A source lists all of its followers; a follower lists at
 * most one source. connect and disconnect call the other side so both lists stay in step. Records
 * store a link as the source's model id and attribute name. It is resolved through
 * VqModelController by searching that model's attributes for a source of that name.
 */
#include "model/VqBaseAttribute.h"

#include "model/VqMessagePack.h"
#include "model/VqModel.h"
#include "model/VqModelController.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <algorithm>

namespace {

const VqKeyName kConnectedModelId("connectedModelId");
const VqKeyName kAttributeName("attributeName");

} // namespace

VqBaseAttribute::VqBaseAttribute(const VqKeyName& name, VqModel* owner, unsigned flags)
    : m_name(name), m_flags(flags)
{
    if (owner) {
        m_owner = owner;
        // A null owner leaves the attribute ownerless and unregistered.
        owner->appendNewAttribute(this);
    }
}

VqBaseAttribute::VqBaseAttribute(const VqKeyName& name, VqModel* owner, const VqBaseAttribute& source)
    : VqBaseAttribute(name, owner, source.m_flags)
{
    // The mode is set before connecting because connect refuses kNotConnected. Only follower
    // copies join the original's source; a source copy starts with no followers.
    m_connectionMode = source.m_connectionMode;
    if (m_connectionMode == kFollower) {
        for (VqBaseAttribute* sourceOfSource : source.m_connections) {
            connect(sourceOfSource, true);
        }
    }
}

VqBaseAttribute::~VqBaseAttribute()
{
    // Links are cut with notifications before the owner is left, so the owner is still told.
    disconnectAll(false);
    if (m_owner) {
        m_owner->removeAttribute(this);
    }
}

void VqBaseAttribute::collectKeys() const
{
    // Link keys are collected only while a source is followed.
    if (followedAttribute()) {
        VqMessagePack::collectKey(kConnectedModelId);
        VqMessagePack::collectKey(kAttributeName);
    }
}

void VqBaseAttribute::packConnections(VqMessagePack& map) const
{
    const VqBaseAttribute* source = followedAttribute();
    // Without a followed source, or when that source has no model, nothing is written.
    if (!source || !source->model()) {
        return;
    }
    map.set(kConnectedModelId, source->model()->id());
    map.set(kAttributeName, source->name());
}

void VqBaseAttribute::unpackConnections(const VqMessagePack& map)
{
    if (m_connectionMode != kFollower) {
        return;
    }
    unsigned modelId = 0;
    map.read(kConnectedModelId, modelId);
    // Model id 0 stands for no link, so the name is not read.
    if (modelId == 0) {
        return;
    }
    std::string sourceName;
    map.read(kAttributeName, sourceName);
    followSourceNamed(modelId, sourceName);
}

void VqBaseAttribute::initConnectionsWithDictionary(CCDictionary* dictionary)
{
    if (m_connectionMode != kFollower || !dictionary) {
        return;
    }
    const unsigned modelId = dictionary->valueForKey(kConnectedModelId)->uintValue();
    if (modelId == 0) {
        return;
    }
    followSourceNamed(modelId, dictionary->valueForKey(kAttributeName)->getString());
}

void VqBaseAttribute::followSourceNamed(unsigned modelId, const std::string& name)
{
    // An empty name, an unknown model or no matching source leaves the links as they are.
    if (name.empty()) {
        return;
    }
    if (VqBaseAttribute* source = findSource(modelId, name)) {
        connect(source, true);
    }
}

VqBaseAttribute* VqBaseAttribute::findSource(unsigned modelId, const std::string& name)
{
    std::shared_ptr<VqModel> model = VqModelController::sharedInstance()->getModel(modelId);
    if (!model) {
        return nullptr;
    }
    for (VqBaseAttribute* attribute : model->attributes()) {
        // The first attribute that is both a source and has this name wins.
        if (attribute->connectionMode() == kSource && attribute->name() == name) {
            return attribute;
        }
    }
    return nullptr;
}

const char* VqBaseAttribute::className() const
{
    return "VqBaseAttribute";
}

unsigned VqBaseAttribute::typeHash() const
{
    return typeHashOf<VqBaseAttribute>();
}

VqBaseAttribute* VqBaseAttribute::clone(const VqKeyName& name, VqModel* owner) const
{
    return new VqBaseAttribute(name, owner, *this);
}

VqBaseAttribute* VqBaseAttribute::cloneForModel(VqModel* owner) const
{
    // Unlike clone, this copy and the one from cloneWithName keep only the name and flags, with no
    // connections; cloneWithName joins the same owner.
    return new VqBaseAttribute(m_name, owner, m_flags);
}

VqBaseAttribute* VqBaseAttribute::cloneWithName(const VqKeyName& name) const
{
    return new VqBaseAttribute(name, m_owner, m_flags);
}

CCDictionary* VqBaseAttribute::dictionary() const
{
    return CCDictionary::create();
}

CCDictionary* VqBaseAttribute::connectionsDictionary() const
{
    CCDictionary* dictionary = CCDictionary::create();
    const VqBaseAttribute* source = followedAttribute();
    if (source && source->model()) {
        dictionary->setObject(CCString::createWithFormat("%u", source->model()->id()), kConnectedModelId);
        dictionary->setObject(CCString::create(source->name()), kAttributeName);
    }
    return dictionary;
}

void VqBaseAttribute::valueChanged(int kind)
{
    // An ownerless attribute drops its notifications.
    if (m_owner) {
        m_owner->attributeChanged(this, kind);
    }
}

void VqBaseAttribute::setName(const VqKeyName& name, bool silent)
{
    m_name = name;
    if (!silent) {
        valueChanged(kValueChange);
    }
}

void VqBaseAttribute::setModel(VqModel* model)
{
    if (model == m_owner) {
        return;
    }
    VqModel* former = m_owner;
    // m_owner is cleared before removeAttribute runs, so anything it calls back on this attribute
    // sees it already ownerless.
    m_owner = nullptr;
    if (former) {
        former->removeAttribute(this);
    }
    m_owner = model;
    if (model) {
        model->addAttribute(this);
    }
}

void VqBaseAttribute::setConnectionMode(unsigned mode, bool silent)
{
    if (mode == m_connectionMode) {
        return;
    }
    // Every link is dropped before the mode changes, so no link survives under the wrong mode.
    disconnectAll(silent);
    m_connectionMode = mode;
}

bool VqBaseAttribute::isConnectedTo(const VqBaseAttribute* other) const
{
    return std::find(m_connections.begin(), m_connections.end(), other) != m_connections.end();
}

VqBaseAttribute* VqBaseAttribute::followedAttribute() const
{
    return m_connectionMode == kFollower && !m_connections.empty() ? m_connections.front() : nullptr;
}

void VqBaseAttribute::connect(VqBaseAttribute* other, bool silent)
{
    // Links join exactly one source and one follower. Two followers, two sources, or either side
    // unconnected do nothing.
    if (!other || m_connectionMode == kNotConnected || other->m_connectionMode == kNotConnected
        || m_connectionMode == other->m_connectionMode) {
        return;
    }
    if (m_connectionMode == kSource) {
        if (isConnectedTo(other)) {
            return;
        }
        m_connections.push_back(other);
    } else {
        // This guard ends the mutual recursion. When follower F connects to S, F stores S and
        // calls S->connect(F); S stores F and calls F->connect(S), which stops here.
        if (followedAttribute() == other) {
            return;
        }
        if (VqBaseAttribute* former = followedAttribute()) {
            // The list is emptied before former->disconnect, so that call's
            // follower->disconnectAll finds nothing and returns.
            m_connections.clear();
            former->disconnect(this, silent);
        }
        m_connections.push_back(other);
    }
    other->connect(this, silent);
    if (!silent) {
        valueChanged(kConnectionChange);
    }
}

void VqBaseAttribute::disconnect(VqBaseAttribute* follower, bool silent)
{
    if (m_connectionMode != kSource) {
        return;
    }
    auto it = std::find(m_connections.begin(), m_connections.end(), follower);
    if (it == m_connections.end()) {
        return;
    }
    m_connections.erase(it);
    // The follower is erased first, so the follower's disconnectAll calling back here finds it
    // gone and stops.
    follower->disconnectAll(silent);
    if (!silent) {
        valueChanged(kConnectionChange);
    }
}

void VqBaseAttribute::disconnectAll(bool silent)
{
    if (m_connections.empty() || m_connectionMode == kNotConnected) {
        return;
    }
    std::vector<VqBaseAttribute*> former;
    // Swapping out first leaves the list empty, so calls back from the other side find nothing to
    // undo.
    former.swap(m_connections);
    if (m_connectionMode == kSource) {
        for (VqBaseAttribute* follower : former) {
            follower->disconnectAll(silent);
        }
    } else {
        former.front()->disconnect(this, silent);
    }
    if (!silent) {
        valueChanged(kConnectionChange);
    }
}
