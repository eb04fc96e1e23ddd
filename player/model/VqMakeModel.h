// makeModel: the one way a model comes to life. Models live in shared pointers that
// they know themselves (setWeakSelf), so a model made here can at once become a child,
// a parent or the copy a clone hands back. Registering it is a separate step (the
// model controller's), so model classes, the attributes that make models and the
// catalogue's registration groups need only this header, not the controller's.
#pragma once

#include <functional>
#include <memory>
#include <utility>

class VqModel;

// A model class's factory, as the controller keeps it by class name.
using VqModelCreator = std::function<std::shared_ptr<VqModel>()>;

// A new model of class T built from `arguments` (none: its default name; a T: a copy),
// owned by a shared pointer that it knows; not registered.
template <class T, class... Arguments>
std::shared_ptr<T> makeModel(Arguments&&... arguments)
{
    auto model = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    model->setWeakSelf(model);
    return model;
}
