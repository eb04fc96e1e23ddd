// VqModelObserver: a party told of a model's changes (value, attributes, children).
#pragma once

#include <memory>

class VqBaseAttribute;
class VqModel;

class VqModelObserver {
public:
    virtual ~VqModelObserver() = default;

    // Each call names the observed model first, then the child concerned; an observer
    // overrides only what it follows.
    virtual void modelChanged(const std::shared_ptr<VqModel>&) {}
    // The attribute that changed and the kind of change.
    virtual void attributeChanged(VqBaseAttribute*, int) {}
    virtual void childAdded(const std::shared_ptr<VqModel>&, const std::shared_ptr<VqModel>&) {}
    virtual void childRemoved(const std::shared_ptr<VqModel>&, const std::shared_ptr<VqModel>&) {}
    virtual void childrenRemoved(const std::shared_ptr<VqModel>&) {}
};
