// VqModelAnimation: an animation whose frames are object models (its children that are
// objects, in child order), shown in turn for "Duration" seconds at "Speed", once or
// looping. The animation attributes of assets and components hold these models.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/objects/VqModelObject.h"
#include "catalogue/VqChildListModel.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqModelClass.h"

#include <memory>
#include <string>
#include <vector>

class VqModelAnimation
    : public VqModelClass<VqModelAnimation, VqChildListModel<VqModel, VqModelObject, &castToModelObject>, VqModel> {
public:
    static constexpr const char kClassName[] = "VqModelAnimation";

    explicit VqModelAnimation(const std::string& name = "");
    VqModelAnimation(const VqModelAnimation& source);

    const std::vector<std::shared_ptr<VqModelObject>>& frames() const { return typedChildren(); }
    // The frame at `index`; empty outside the list.
    std::shared_ptr<VqModelObject> frame(int index) const;
    // Removes every frame from the children, telling observers of each removal.
    void clearFrames();

    float speed() const { return attributeValue(m_speed); }
    // Seconds.
    float duration() const { return attributeValue(m_duration); }
    bool loop() const { return attributeValue(m_loop); }
    // Each clamps to the attribute's range and notifies when the value changed.
    void setDuration(float duration);
    void setLoop(bool loop);

private:
    static const auto& attributeTable();

    VqAttributeFloat* m_speed = nullptr;
    VqAttributeFloat* m_duration = nullptr;
    VqAttributeBool* m_loop = nullptr;
};
