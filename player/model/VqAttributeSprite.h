// VqAttributeSprite: the sprite container (flip-book) an image, button or asset shows.
// A reference like the model-reference attributes, but to a container of exactly the
// container class, shared by copies and registered with its owner (never removed with
// it: containers are shared). It also pushes its "excluded from atlas" flag to the
// container it holds, so the last attribute to set a container decides.
//
// A template over the catalogue's container class, which offers
// setExcludedFromAtlas(bool); VqAttributeSprite names the real one.
#pragma once

#include "model/VqAttributeModelReference.h"
#include "model/VqModel.h"

template <class Container>
class VqBaseAttributeSprite : public VqAttributeModelReference {
public:
    VqBaseAttributeSprite(const VqKeyName& name, VqModel* owner)
        : VqAttributeModelReference(name, owner, Registration::withOwner)
    {
    }
    VqBaseAttributeSprite(const VqKeyName& name, VqModel* owner, const VqBaseAttributeSprite& source)
        : VqAttributeModelReference(name, owner, source), m_excludedFromAtlas(source.m_excludedFromAtlas)
    {
        pushExcludedFlag();
    }

    std::shared_ptr<Container> value() const { return std::static_pointer_cast<Container>(referencedModel()); }
    // Setting the same container again passes the flag again; notifies unless silent.
    void setValue(const std::shared_ptr<Container>& container, bool silent)
    {
        replaceModel(container);
        pushExcludedFlag();
        if (!silent) {
            valueChanged(kValueChange);
        }
    }
    bool excludedFromAtlas() const { return m_excludedFromAtlas; }
    void setExcludedFromAtlas(bool excluded)
    {
        m_excludedFromAtlas = excluded;
        pushExcludedFlag();
    }

protected:
    bool accepts(const VqModel& model) const override { return model.typeHash() == typeHashOf<Container>(); }
    void adoptResolved(const std::shared_ptr<VqModel>& model) override
    {
        setValue(std::static_pointer_cast<Container>(model), true);
    }

private:
    void pushExcludedFlag() const
    {
        if (auto container = value()) {
            container->setExcludedFromAtlas(m_excludedFromAtlas);
        }
    }

    bool m_excludedFromAtlas = false;
};

class VqModelSpriteContainer;

class VqAttributeSprite : public VqAttributeIdentity<VqAttributeSprite, VqBaseAttributeSprite<VqModelSpriteContainer>> {
public:
    static constexpr const char kClassName[] = "VqAttributeSprite";
    using VqAttributeIdentity::VqAttributeIdentity;
};
