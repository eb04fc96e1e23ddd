// VqModelObject: the base of every model of a thing placed on a screen or in the game
// field (images, labels, buttons, placed assets, groups, lights, ...). It carries the
// placement that screens and scene objects read: position, rotation (degrees), scale,
// opacity, depth and visibility, each with keyframe offsets per object state, random
// variation, and anchoring to the visible screen's edges. Subclasses answer what shows
// them (a sprite container), their collision shape, their size and their spawning.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/objects/VqModelCompound.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"

#include "base/CCGeometry.h"

#include <memory>
#include <string>

class VqModelPolygon;
class VqModelSpriteContainer;

class VqModelObject : public VqModelClass<VqModelObject, VqModelCompound> {
public:
    static constexpr const char kClassName[] = "VqModelObject";
    // What contentSize answers for an object that nothing shows.
    static constexpr CCSize kDefaultContentSize{100.0f, 100.0f};

    explicit VqModelObject(const std::string& name = "Untitled");
    VqModelObject(const VqModelObject& source);

    virtual std::shared_ptr<VqModelSpriteContainer> spriteContainer() const { return nullptr; }
    virtual std::shared_ptr<VqModelPolygon> collisionShape() const { return nullptr; }
    // The size of the frame the sprite container shows at `time` (seconds).
    virtual CCSize contentSize(float time) const;
    virtual bool hasSpawner() const { return false; }
    // Seconds between spawns.
    virtual float spawnInterval() const { return 0.0f; }

    // Each is the stored value plus the keyframe offset of exactly `state` at `time`.
    CCPoint position(float time, int state) const;
    float rotation(float time, int state) const;
    CCPoint scale(float time, int state) const;
    float opacity(float time, int state) const;
    // The position of an object that sticks to the visible screen's edges: points near
    // an edge of the design size keep their distance to that edge of the visible area.
    CCPoint screenPosition(float time, int state) const;

    const CCPoint& positionVariableValue() const;
    CCPoint randomPosition() const;
    float randomRotation() const;
    int zDepth() const { return attributeValue(m_zDepth); }
    bool isHidden() const { return attributeValue(m_hidden); }

    // Clamped per axis; notifies when the value changed.
    void setPosition(const CCPoint& position);
    void setScale(const CCPoint& scale);
    // Clamped to the attribute's range; notifies when the value changed.
    void setZDepth(int depth);

protected:
    VqAttributePoint* m_position = nullptr;
    VqAttributeFloat* m_rotation = nullptr;
    VqAttributePoint* m_scale = nullptr;
    VqAttributeFloat* m_opacity = nullptr;
    VqAttributeInt* m_zDepth = nullptr;
    VqAttributeBool* m_hidden = nullptr;

private:
    static const auto& attributeTable();
};

// The model as an object when it is one of any object class, else empty.
inline std::shared_ptr<VqModelObject> castToModelObject(const std::shared_ptr<VqModel>& model)
{
    return modelKindCast<VqModelObject>(model);
}

// The registered model of that id as an object model; empty when none or not an object.
std::shared_ptr<VqModelObject> getModelObject(unsigned id);

// The first child of `model` that is an object model, or empty.
std::shared_ptr<VqModelObject> firstObjectChild(const VqModel& model);
