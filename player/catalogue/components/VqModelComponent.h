// VqModelComponent: the base of the component models, the behaviours (move, jump,
// health, score, ...) that the editor attaches to an object or asset as its children.
// It adds only its identity and the sprite container that shows the component (none
// here; components with an animation answer that animation's container).
#pragma once

#include "model/VqModelClass.h"

#include <memory>
#include <string>

class VqModelSpriteContainer;

class VqModelComponent : public VqModelClass<VqModelComponent, VqModel> {
public:
    static constexpr const char kClassName[] = "VqModelComponent";

    explicit VqModelComponent(const std::string& name = "") : VqModelClass(name) {}
    VqModelComponent(const VqModelComponent& source) = default;

    virtual std::shared_ptr<VqModelSpriteContainer> spriteContainer() const { return nullptr; }
};

// The model as a component when it is one of any component class, else empty.
inline std::shared_ptr<VqModelComponent> castToModelComponent(const std::shared_ptr<VqModel>& model)
{
    return modelKindCast<VqModelComponent>(model);
}
