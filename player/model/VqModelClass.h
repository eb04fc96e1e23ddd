// VqModelClass: the identity every model class answers the same way, written once:
// its class name, its type hash, the kind test up its chain of kind ancestors, and
// clone (copy, register the copy when the source is registered, then copy or share the
// children). A class declares `static constexpr const char kClassName[]`, a constructor
// with its default name and a copy constructor, and derives from
// VqModelClass<Self, Base, KindParent>; KindParent (usually Base) is the next class up
// that has an identity of its own.
#pragma once

#include "model/VqMakeModel.h"
#include "model/VqModel.h"

template <class Self, class Base, class KindParent = Base>
class VqModelClass : public Base {
public:
    using Base::Base;

    const char* className() const override { return Self::kClassName; }
    unsigned typeHash() const override { return typeHashOf<Self>(); }
    bool isKindOf(unsigned hash) const override { return isKindOfClass(hash); }
    static bool isKindOfClass(unsigned hash) { return hash == typeHashOf<Self>() || KindParent::isKindOfClass(hash); }

    std::shared_ptr<VqModel> clone(bool deep, bool registerCopy) const override
    {
        auto copy = makeModel<Self>(static_cast<const Self&>(*this));
        if (registerCopy) {
            copy->registerIfOwnerRegistered(*this);
        }
        copy->copyChildrenFrom(this->sharedSelf(), deep, true, false);
        return copy;
    }
};
