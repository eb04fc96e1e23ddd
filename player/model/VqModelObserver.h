// VqModelObserver: a party told of a model's changes (value, attributes, children).
#pragma once

#include <memory>

class VqBaseAttribute;
class VqModel;

class VqModelObserver {
public:
    virtual ~VqModelObserver() = default;

    virtual void modelChanged(const std::shared_ptr<VqModel>& model) {}
    virtual void attributeChanged(VqBaseAttribute* attribute, int kind) {}
    virtual void childAdded(const std::shared_ptr<VqModel>& model, const std::shared_ptr<VqModel>& child) {}
    virtual void childRemoved(const std::shared_ptr<VqModel>& model, const std::shared_ptr<VqModel>& child) {}
    virtual void childrenRemoved(const std::shared_ptr<VqModel>& model) {}
};
