// The model-reference attributes: the sound a button plays, the animation an asset
// shows, the asset an object places, an asset's collision shape. Each holds a model of
// its referenced class or of a class below it. Sounds, objects and assets are shared
// by copies; animations and shapes belong to their owner: copies duplicate them, and
// they are registered and removed with it.
//
// Templates over the catalogue's model classes; the concrete classes at the end name
// the real ones, so only code that constructs them needs those classes complete.
#pragma once

#include "model/VqAttributeModelReference.h"
#include "model/VqMakeModel.h"
#include "model/VqModel.h"

template <class T, VqAttributeModelReference::Registration kRegistration = VqAttributeModelReference::Registration::none>
class VqBaseAttributeModel : public VqAttributeModelReference {
public:
    VqBaseAttributeModel(const VqKeyName& name, VqModel* owner) : VqAttributeModelReference(name, owner, kRegistration) {}
    VqBaseAttributeModel(const VqKeyName& name, VqModel* owner, const VqBaseAttributeModel& source)
        : VqAttributeModelReference(name, owner, source)
    {
    }

    std::shared_ptr<T> value() const { return std::static_pointer_cast<T>(referencedModel()); }
    // Notifies when the model changed and `silent` is false.
    void setValue(const std::shared_ptr<T>& model, bool silent)
    {
        if (replaceModel(model) && !silent) {
            valueChanged(kValueChange);
        }
    }

protected:
    bool accepts(const VqModel& model) const override { return model.isKindOf(typeHashOf<T>()); }
};

// The animation attribute also mirrors its animation's "Loop" and can build a
// one-frame animation that shows a single sprite container. Needs of the catalogue:
// Animation offers loop(), setLoop(bool), setDuration(float) and clearFrames(); Image
// (an image object) offers setImage(container, silent); Container offers sprites().
template <class Animation, class Image, class Container>
class VqBaseAttributeAnimation
    : public VqBaseAttributeModel<Animation, VqAttributeModelReference::Registration::ownedByOwner> {
    using Base = VqBaseAttributeModel<Animation, VqAttributeModelReference::Registration::ownedByOwner>;

public:
    static constexpr float kFramesPerSecond = 30.0f;
    static constexpr float kDefaultDuration = 3.0f;

    VqBaseAttributeAnimation(const VqKeyName& name, VqModel* owner) : Base(name, owner) {}
    VqBaseAttributeAnimation(const VqKeyName& name, VqModel* owner, const VqBaseAttributeAnimation& source)
        : Base(name, owner, source), m_loop(source.m_loop)
    {
    }

    std::shared_ptr<Container> spriteContainer() const { return m_spriteContainer; }
    bool loop() const { return m_loop; }

    // Makes the attribute animate one container: its animation (made when missing) is
    // emptied and, for a container, gets one image frame showing it. Models made here
    // are registered only when this attribute's owner is.
    void setSpriteContainer(const std::shared_ptr<Container>& container)
    {
        std::shared_ptr<Animation> animation = this->value();
        if (animation) {
            animation->clearFrames();
        } else {
            animation = makeModel<Animation>();
            this->registerWithOwner(animation);
            animation->setLoop(m_loop);
            animation->setDuration(kDefaultDuration);
            this->replaceModel(animation);
        }
        m_spriteContainer = container;
        if (container) {
            auto image = makeModel<Image>();
            image->setName(container->name());
            this->registerWithOwner(image);
            image->setImage(container, true);
            animation->addChild(image, false);
            animation->setDuration(static_cast<float>(container->sprites().size()) * (1.0f / kFramesPerSecond));
        }
        this->valueChanged(VqBaseAttribute::kValueChange);
    }

protected:
    void adoptResolved(const std::shared_ptr<VqModel>& model) override
    {
        this->replaceModel(model);
        if (auto animation = this->value()) {
            m_loop = animation->loop();
        }
    }

private:
    std::shared_ptr<Container> m_spriteContainer;
    bool m_loop = true;
};

class VqModelAnimation;
class VqModelAsset;
class VqModelObject;
class VqModelObjectAsset;
class VqModelObjectImage;
class VqModelPolygon;
class VqModelSound;
class VqModelSpriteContainer;

// The linker's "Object A" and "Object B".
class VqAttributeObject : public VqAttributeIdentity<VqAttributeObject, VqBaseAttributeModel<VqModelObject>> {
public:
    static constexpr const char kClassName[] = "VqAttributeObject";
    using VqAttributeIdentity::VqAttributeIdentity;
};

class VqAttributeSound : public VqAttributeIdentity<VqAttributeSound, VqBaseAttributeModel<VqModelSound>> {
public:
    static constexpr const char kClassName[] = "VqAttributeSound";
    using VqAttributeIdentity::VqAttributeIdentity;
};

class VqAttributeAsset : public VqAttributeIdentity<VqAttributeAsset, VqBaseAttributeModel<VqModelAsset>> {
public:
    static constexpr const char kClassName[] = "VqAttributeAsset";
    using VqAttributeIdentity::VqAttributeIdentity;
};

// The instance object's "Reference": any placed object model (units, characters,
// power-ups, lights, ... all derive from the object-asset model).
class VqAttributeObjectAsset
    : public VqAttributeIdentity<VqAttributeObjectAsset, VqBaseAttributeModel<VqModelObjectAsset>> {
public:
    static constexpr const char kClassName[] = "VqAttributeObjectAsset";
    using VqAttributeIdentity::VqAttributeIdentity;
};

// A collision shape: a polygon, or a circle (derived from it).
class VqAttributeShape
    : public VqAttributeIdentity<VqAttributeShape,
                                 VqBaseAttributeModel<VqModelPolygon, VqAttributeModelReference::Registration::ownedByOwner>> {
public:
    static constexpr const char kClassName[] = "VqAttributeShape";
    using VqAttributeIdentity::VqAttributeIdentity;
};

class VqAttributeAnimation
    : public VqAttributeIdentity<VqAttributeAnimation,
                                 VqBaseAttributeAnimation<VqModelAnimation, VqModelObjectImage, VqModelSpriteContainer>> {
public:
    static constexpr const char kClassName[] = "VqAttributeAnimation";
    using VqAttributeIdentity::VqAttributeIdentity;
};
