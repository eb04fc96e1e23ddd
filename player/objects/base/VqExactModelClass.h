// A model test by exact class, as a plain function so tables of tests can hold it: a
// subclass (a character, an instance) is not mistaken for its base.
#pragma once

#include "model/VqModel.h"

#include <memory>

template <class ModelClass>
bool isExactly(const std::shared_ptr<VqModel>& model)
{
    return modelCast<ModelClass>(model) != nullptr;
}
