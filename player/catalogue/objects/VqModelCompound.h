// VqModelCompound: a model that keeps, beside its children, the list of those children
// that are components (in the order they were added). Objects, assets and screens are
// compounds; no model file makes a bare one, so the class is not registered.
#pragma once

#include "catalogue/VqChildListModel.h"
#include "catalogue/components/VqModelComponent.h"
#include "model/VqModelClass.h"

#include <memory>
#include <string>
#include <vector>

class VqModelCompound
    : public VqModelClass<VqModelCompound, VqChildListModel<VqModel, VqModelComponent, &castToModelComponent>, VqModel> {
public:
    static constexpr const char kClassName[] = "VqModelCompound";

    explicit VqModelCompound(const std::string& name = "") : VqModelClass(name) {}
    VqModelCompound(const VqModelCompound& source) = default;

    const std::vector<std::shared_ptr<VqModelComponent>>& components() const { return typedChildren(); }
    // The first component of exactly class T, or empty.
    template <class T>
    std::shared_ptr<T> component() const
    {
        for (const auto& component : components()) {
            if (auto typed = modelCast<T>(component)) {
                return typed;
            }
        }
        return nullptr;
    }
};
