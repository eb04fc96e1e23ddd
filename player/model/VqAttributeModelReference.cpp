/*
 * Keeps a reference from an attribute to another model and keeps the referenced model's list of
 * referencing attributes in step. Every change of the held model goes through replaceModel, which
 * leaves the old model's list and joins the new one's; the destructor leaves the list too.
 * Connections records are resolved by id through the controller's lookup and filtered by accepts.
 * Copies share the model, or duplicate it when it is owned by the owner.
 */
#include "model/VqAttributeModelReference.h"

#include "model/VqMessagePack.h"
#include "model/VqModel.h"
#include "model/VqModelController.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

namespace {

const VqKeyName kValue("value");

std::shared_ptr<VqModel> duplicateOwned(const std::shared_ptr<VqModel>& model, VqModel* newOwner)
{
    // No duplicate is made while this model is itself being copied as part of an enclosing copy,
    // so the copy is left without one here.
    if (!model || VqModel::isBeingCloned(*model)) {
        return nullptr;
    }
    const bool ownerRegistered = newOwner && VqModelController::sharedInstance()->isRegistered(*newOwner);
    // The second argument is whether the new owner is registered with the controller.
    return model->clone(true, ownerRegistered);
}

} // namespace

VqAttributeModelReference::VqAttributeModelReference(const VqKeyName& name, VqModel* owner,
                                                     Registration registration)
    : VqAttribute(name, owner), m_registration(registration)
{
}

VqAttributeModelReference::VqAttributeModelReference(const VqKeyName& name, VqModel* owner,
                                                     const VqAttributeModelReference& source)
    : VqAttribute(name, owner, source), m_registration(source.m_registration)
{
    // replaceModel also adds the copy to the model's referencing list.
    replaceModel(m_registration == Registration::ownedByOwner ? duplicateOwned(source.m_model, owner)
                                                               : source.m_model);
}

VqAttributeModelReference::~VqAttributeModelReference()
{
    // The attribute leaves the list so the model keeps no pointer to a destroyed attribute.
    if (m_model) {
        m_model->removeReferencingAttribute(this);
    }
}

void VqAttributeModelReference::collectKeys() const
{
    VqAttribute::collectKeys();
    if (m_model) {
        VqMessagePack::collectKey(kValue);
    }
}

void VqAttributeModelReference::packConnections(VqMessagePack& map) const
{
    VqAttribute::packConnections(map);
    if (m_model) {
        map.set(kValue, m_model->id());
    }
}

void VqAttributeModelReference::unpackConnections(const VqMessagePack& map)
{
    VqAttribute::unpackConnections(map);
    unsigned id = 0;
    if (map.read(kValue, id)) {
        // An id that is unknown, or whose model accepts rejects, clears the reference.
        resolve(id);
    } else {
        // Writers leave "value" out exactly when nothing is referenced; model 0 is
        // always written as "value": 0.
        adoptResolved(nullptr);
    }
}

void VqAttributeModelReference::initConnectionsWithDictionary(CCDictionary* dictionary)
{
    VqAttribute::initConnectionsWithDictionary(dictionary);
    const CCString* id = dictionary ? dictionary->stringForKey(kValue) : nullptr;
    if (id && id->length() > 0) {
        // A missing or empty "value" keeps the current reference, unlike unpackConnections, which
        // clears it.
        resolve(id->uintValue());
    }
}

CCDictionary* VqAttributeModelReference::connectionsDictionary() const
{
    CCDictionary* dictionary = VqAttribute::connectionsDictionary();
    if (m_model) {
        dictionary->setObject(CCString::createWithFormat("%u", m_model->id()), kValue);
    }
    return dictionary;
}

void VqAttributeModelReference::resolve(unsigned id)
{
    std::shared_ptr<VqModel> model = VqModelController::sharedInstance()->getModel(id);
    // A failed lookup or a rejected class both end in holding nothing.
    adoptResolved(model && accepts(*model) ? model : nullptr);
}

bool VqAttributeModelReference::replaceModel(const std::shared_ptr<VqModel>& model)
{
    // The same model is not removed and re-added to its list, and the caller learns that nothing
    // changed.
    if (model == m_model) {
        return false;
    }
    if (m_model) {
        m_model->removeReferencingAttribute(this);
    }
    m_model = model;
    if (m_model) {
        m_model->addReferencingAttribute(this);
    }
    return true;
}

void VqAttributeModelReference::registerWithOwner(const std::shared_ptr<VqModel>& made) const
{
    VqModelController& controller = *VqModelController::sharedInstance();
    // model() is this attribute's owner, so the made model is added only while that owner is
    // registered.
    if (model() && controller.isRegistered(*model())) {
        controller.addModel(made);
    }
}
