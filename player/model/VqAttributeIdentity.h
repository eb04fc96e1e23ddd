// VqAttributeIdentity: the identity every concrete attribute class answers the same way
// (class name, type hash and the three clones through its copy-style constructor),
// written once. A class declares `static constexpr const char kClassName[]` and a
// constructor (name, owner, const Self& source), and derives from
// VqAttributeIdentity<Self, Base>.
#pragma once

#include "model/VqKeyName.h"
#include "model/VqTypeHash.h"

#include <string>

class VqBaseAttribute;
class VqModel;

template <class Self, class Base>
class VqAttributeIdentity : public Base {
public:
    using Base::Base;

    const char* className() const override { return Self::kClassName; }
    unsigned typeHash() const override { return typeHashOf<Self>(); }
    VqBaseAttribute* clone(const VqKeyName& name, VqModel* owner) const override
    {
        return new Self(name, owner, static_cast<const Self&>(*this));
    }
    VqBaseAttribute* cloneForModel(VqModel* owner) const override { return clone(this->keyName(), owner); }
    VqBaseAttribute* cloneWithName(const VqKeyName& name) const override { return clone(name, this->model()); }
};
