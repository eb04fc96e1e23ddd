// VqObjectModelHolder: an engine object that carries a model, set as a node's user
// object so that whoever receives the node as a sender can tell which model it came
// from (the input controller matches subscriptions' owner tags against its id).
#pragma once

#include "base/CCObject.h"

#include <memory>

class VqModel;

class VqObjectModelHolder : public CCObject {
public:
    // Autoreleased.
    static VqObjectModelHolder* create(std::shared_ptr<VqModel> model);

    const std::shared_ptr<VqModel>& model() const { return m_model; }

private:
    explicit VqObjectModelHolder(std::shared_ptr<VqModel> model) : m_model(std::move(model)) {}

    std::shared_ptr<VqModel> m_model;
};
