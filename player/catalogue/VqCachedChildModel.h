// VqCachedChildModel: a model layer that keeps, for each of a few component classes, the
// one child of exactly that class the model reads from (a unit's wake-up and spawner, a
// game field's forced movement and deletion threshold), in step with the child
// notifications: the child of a class added last is kept, and removing it (or every
// child) leaves none. A model whose loaded connections decide calls cacheFirstChildren
// to take the first of each class in child order instead. A copy starts with none and
// fills them as its children are added.
#pragma once

#include "model/VqModel.h"

#include <memory>
#include <tuple>
#include <utility>

template <class Base, class... Cached>
class VqCachedChildModel : public Base {
public:
    using Base::Base;
    VqCachedChildModel(const VqCachedChildModel& source) : Base(source) {}

    void childAdded(const std::shared_ptr<VqModel>& child) override
    {
        Base::childAdded(child);
        (keepIfOfClass<Cached>(child), ...);
    }
    void childRemoved(const std::shared_ptr<VqModel>& child) override
    {
        Base::childRemoved(child);
        (dropIfKept<Cached>(child), ...);
    }
    void childrenRemoved() override
    {
        Base::childrenRemoved();
        m_cached = {};
    }

protected:
    // Empty while the model has no child of exactly class T.
    template <class T>
    const std::shared_ptr<T>& cachedChild() const
    {
        return std::get<std::shared_ptr<T>>(m_cached);
    }
    void cacheFirstChildren() { ((std::get<std::shared_ptr<Cached>>(m_cached) = firstChildOf<Cached>(*this)), ...); }

private:
    template <class T>
    void keepIfOfClass(const std::shared_ptr<VqModel>& child)
    {
        if (auto typed = modelCast<T>(child)) {
            std::get<std::shared_ptr<T>>(m_cached) = std::move(typed);
        }
    }
    template <class T>
    void dropIfKept(const std::shared_ptr<VqModel>& child)
    {
        auto& kept = std::get<std::shared_ptr<T>>(m_cached);
        if (child && child == kept) {
            kept.reset();
        }
    }

    std::tuple<std::shared_ptr<Cached>...> m_cached;
};
