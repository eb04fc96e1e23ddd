// VqAttributeModelReference: the untyped core of the attributes whose value is another
// model (a sound, an animation, an asset, a collision shape, a sprite container). The
// reference travels only in the connections file, as the model's id under "value", and
// is resolved through the controller once every model exists. While a model is held,
// it lists this attribute among its referencing attributes.
//
// The typed classes (VqAttributeModelReferences.h, VqAttributeSprite.h) add the class
// test and the typed value; they are templates over the catalogue's model classes.
#pragma once

#include "model/VqAttribute.h"

#include <memory>

class VqAttributeModelReference : public VqAttribute {
public:
    // How the held model follows this attribute's owner into and out of the controller.
    enum class Registration {
        none,         // shared models with a life of their own (sounds, assets, objects)
        withOwner,    // registered with the owner, kept when it goes (sprite containers)
        ownedByOwner, // registered and removed with the owner, duplicated by copies
    };

    ~VqAttributeModelReference() override;

    // The base keys, then "value" while a model is held.
    void collectKeys() const override;
    void pack(VqMessagePack&) const override {}
    void unpack(const VqMessagePack&) override {}
    // The base record, then "value" = the held model's id.
    void packConnections(VqMessagePack& map) const override;
    // The base record, then "value" resolved by id; no "value" means no reference.
    void unpackConnections(const VqMessagePack& map) override;
    // The base, then a non-empty "value" resolved; otherwise the reference stays.
    void initConnectionsWithDictionary(CCDictionary* dictionary) override;
    CCDictionary* connectionsDictionary() const override;

    const VqAttributeModelReference* modelReference() const override { return this; }
    const std::shared_ptr<VqModel>& referencedModel() const { return m_model; }
    Registration registration() const { return m_registration; }

protected:
    VqAttributeModelReference(const VqKeyName& name, VqModel* owner, Registration registration);
    // Shares the source's model; an owned one is duplicated instead (registered only
    // when this attribute's owner is), unless that model is being copied further up.
    VqAttributeModelReference(const VqKeyName& name, VqModel* owner, const VqAttributeModelReference& source);

    // Whether a model found by id may be held (a kind or an exact class test).
    virtual bool accepts(const VqModel& model) const = 0;
    // Holds a model resolved from a connections record (no notification).
    virtual void adoptResolved(const std::shared_ptr<VqModel>& model) { replaceModel(model); }
    // Leaves the old model's referencing list and joins the new one's; false when the
    // same model was held already.
    bool replaceModel(const std::shared_ptr<VqModel>& model);
    // Registers a model this attribute made, when (and only when) its owner is registered.
    void registerWithOwner(const std::shared_ptr<VqModel>& made) const;

private:
    void resolve(unsigned id);

    std::shared_ptr<VqModel> m_model;
    Registration m_registration;
};
