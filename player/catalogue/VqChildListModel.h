// VqChildListModel: a model layer that keeps the running list of the model's children
// of one class (the sprites of a container or atlas, the frames of an animation, the
// components of a compound), in child order, through the child notifications, so
// readers never filter the children. `Cast` decides membership: modelCast<T> (exactly
// T) or a kind cast (T or below). A copy starts with an empty list and fills it as its
// children are added.
#pragma once

#include "model/VqModel.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

template <class Base, class T, std::shared_ptr<T> (*Cast)(const std::shared_ptr<VqModel>&)>
class VqChildListModel : public Base {
public:
    using List = std::vector<std::shared_ptr<T>>;
    using Base::Base;
    VqChildListModel(const VqChildListModel& source) : Base(source) {}

    void childAdded(const std::shared_ptr<VqModel>& child) override
    {
        Base::childAdded(child);
        if (auto typed = Cast(child)) {
            m_typedChildren.push_back(std::move(typed));
        }
    }
    // The first equal entry goes; the others keep their order.
    void childRemoved(const std::shared_ptr<VqModel>& child) override
    {
        Base::childRemoved(child);
        auto found = std::find(m_typedChildren.begin(), m_typedChildren.end(), child);
        if (found != m_typedChildren.end()) {
            m_typedChildren.erase(found);
        }
    }
    void childrenRemoved() override
    {
        Base::childrenRemoved();
        m_typedChildren.clear();
    }

protected:
    const List& typedChildren() const { return m_typedChildren; }
    // The whole list, leaving it empty.
    List takeTypedChildren() { return std::exchange(m_typedChildren, {}); }

private:
    List m_typedChildren;
};
