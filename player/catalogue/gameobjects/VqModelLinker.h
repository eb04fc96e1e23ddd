// VqModelLinker: a joint between two scene objects of the game field ("Object A" and
// "Object B"), driven at "Speed" with "Torque", optionally only while a button is held.
// Each object lists the linker's attributes among those referring to it, which is how
// the game field finds every linker of an object.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/objects/VqModelObject.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqModelClass.h"

#include <memory>
#include <string>
#include <vector>

class VqModelLinker : public VqModelClass<VqModelLinker, VqModel> {
public:
    static constexpr const char kClassName[] = "VqModelLinker";

    explicit VqModelLinker(const std::string& name = "");
    VqModelLinker(const VqModelLinker& source);

    std::shared_ptr<VqModelObject> objectA() const { return attributeValue(m_objectA); }
    std::shared_ptr<VqModelObject> objectB() const { return attributeValue(m_objectB); }
    float speed() const { return attributeValue(m_speed); }
    float torque() const { return attributeValue(m_torque); }
    bool buttonActivated() const { return attributeValue(m_buttonActivated); }

    // Joins the two objects; unless silent, tells observers and the controller that the
    // linker changed, even when it already joined them.
    void setObjects(const std::shared_ptr<VqModelObject>& objectA, const std::shared_ptr<VqModelObject>& objectB,
                    bool silent);

private:
    static const auto& attributeTable();

    VqAttributeObject* m_objectA = nullptr;
    VqAttributeObject* m_objectB = nullptr;
    VqAttributeFloat* m_speed = nullptr;
    VqAttributeFloat* m_torque = nullptr;
    VqAttributeBool* m_buttonActivated = nullptr;
};

// The distinct linkers that refer to `model`; with `recursive`, also those joined to it
// through a chain of linkers and objects (each object visited once, so cycles end). The
// order is not defined.
std::vector<std::shared_ptr<VqModel>> collectReferencingModels(const std::shared_ptr<VqModel>& model,
                                                               bool recursive);
