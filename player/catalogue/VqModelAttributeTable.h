// VqModelAttributeTable: how a model class declares its attributes, once, as a table
// that reads like the class's documentation:
//
//     static const VqAttributeTable table{
//         vqAttribute(&VqModelComponentDamage::m_damage, "Damage", 1.0f),
//         vqAttribute(&VqModelComponentDamage::m_delay, "Damage delay"),
//     };
//
// Each row names the member that keeps the (non-owning) attribute pointer, the display
// name (which is also the pack key) and optionally a default. The table then does the
// two jobs every model class repeats:
// - create (default constructor): makes every attribute in row order, appended to the
//   model's list or put at a chosen position, and only when all exist stores the
//   defaults through the attributes' own clamped setters;
// - bind (copy constructor): finds each attribute again in the copy's cloned list by
//   display name and keeps it only when its class is exactly the row's class, so a
//   lost or replaced attribute leaves the member null.
// A row can also give an inherited attribute a display name of its own (vqRenamed).
// attributeValue() reads through a member for the typed getters, null-safe.
#pragma once

#include "model/VqAssert.h"
#include "model/VqModel.h"

#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

template <class A>
using VqAttributeValueType = std::remove_cvref_t<decltype(std::declval<const A&>().value())>;

template <class A>
concept VqBoundedAttribute = requires(A& attribute, const VqAttributeValueType<A>& value) {
    attribute.setMinimum(value);
    attribute.setMaximum(value);
};

// Value attributes take a silent flag; numbers and flags have a plain setter.
template <class A>
concept VqSilentlySettableAttribute = requires(A& attribute, const VqAttributeValueType<A>& value) {
    attribute.setValue(value, true);
};
template <class A>
concept VqSettableAttribute = VqSilentlySettableAttribute<A> || requires(A& attribute, const VqAttributeValueType<A>& value) {
    attribute.setValue(value);
};

// The attribute's value; the value type's plain value when a copy lost the attribute.
template <class A>
auto attributeValue(const A* attribute) -> decltype(attribute->value())
{
    using Result = decltype(attribute->value());
    if constexpr (std::is_reference_v<Result>) {
        static const std::remove_cvref_t<Result> kNone{};
        return attribute ? attribute->value() : kNone;
    } else {
        return attribute ? attribute->value() : Result{};
    }
}

// Where a row's attribute goes in the owner's attribute list.
struct VqAttributePlace {
    enum class Kind { append, index, before, after };
    Kind kind = Kind::append;
    unsigned index = 0;
    const char* anchor = nullptr;

    // The list index for insertion; past the end (append) when the anchor is missing.
    unsigned resolve(const VqModel& model) const
    {
        if (kind == Kind::index) {
            return index;
        }
        const int anchorIndex = model.indexOfAttribute(model.attribute(anchor));
        VQ_ASSERT(anchorIndex >= 0, "the anchor attribute of an inserted attribute must exist");
        if (anchorIndex < 0) {
            return VqModel::kAppend;
        }
        return static_cast<unsigned>(anchorIndex) + (kind == Kind::after ? 1u : 0u);
    }
};

// One declared attribute: member, display name, flags, bounds, default, place.
template <class Model, class A>
class VqDeclaredAttribute {
public:
    using Value = VqAttributeValueType<A>;

    VqDeclaredAttribute(A* Model::*member, const char* name) : m_member(member), m_name(name) {}

    VqDeclaredAttribute withDefault(Value value) const
        requires VqSettableAttribute<A>
    {
        return with([&](auto& row) { row.m_default = std::move(value); });
    }
    // Flags of the attribute's constructor (1: the value carries a random variation).
    VqDeclaredAttribute withFlags(unsigned flags) const { return with([&](auto& row) { row.m_flags = flags; }); }
    // The attribute's own minimum and maximum, set before the default is clamped.
    VqDeclaredAttribute range(Value minimum, Value maximum) const
        requires VqBoundedAttribute<A>
    {
        return with([&](auto& row) { row.m_bounds.emplace(std::move(minimum), std::move(maximum)); });
    }
    VqDeclaredAttribute at(unsigned index) const { return placed({VqAttributePlace::Kind::index, index, nullptr}); }
    VqDeclaredAttribute before(const char* anchor) const { return placed({VqAttributePlace::Kind::before, 0, anchor}); }
    VqDeclaredAttribute after(const char* anchor) const { return placed({VqAttributePlace::Kind::after, 0, anchor}); }

    void create(Model& model) const
    {
        if (m_place.kind == VqAttributePlace::Kind::append) {
            model.*m_member = make(&model);
            return;
        }
        A* attribute = make(nullptr);
        model.addAttribute(attribute, m_place.resolve(model));
        model.*m_member = attribute;
    }

    void applyDefault(Model& model) const
    {
        A* attribute = model.*m_member;
        if constexpr (VqBoundedAttribute<A>) {
            if (m_bounds) {
                attribute->setMinimum(m_bounds->first);
                attribute->setMaximum(m_bounds->second);
            }
        }
        if constexpr (VqSettableAttribute<A>) {
            if (m_default) {
                store(*attribute, *m_default);
            }
        }
    }

    void bind(Model& model) const { model.*m_member = model.template attributeOfClass<A>(m_name); }

private:
    template <class Change>
    VqDeclaredAttribute with(Change change) const
    {
        VqDeclaredAttribute row = *this;
        change(row);
        return row;
    }
    VqDeclaredAttribute placed(VqAttributePlace place) const
    {
        return with([&](auto& row) { row.m_place = place; });
    }

    A* make(VqModel* owner) const
    {
        if constexpr (std::is_constructible_v<A, const VqKeyName&, VqModel*, unsigned>) {
            return new A(m_name, owner, m_flags);
        } else {
            VQ_ASSERT(m_flags == 0, "this attribute class takes no flags");
            return new A(m_name, owner);
        }
    }

    // Unpacking and loading store silently; so do defaults, where the setter can.
    static void store(A& attribute, const Value& value)
    {
        if constexpr (VqSilentlySettableAttribute<A>) {
            attribute.setValue(value, true);
        } else {
            attribute.setValue(value);
        }
    }

    A* Model::*m_member;
    VqKeyName m_name;
    unsigned m_flags = 0;
    std::optional<std::pair<Value, Value>> m_bounds;
    std::optional<Value> m_default;
    VqAttributePlace m_place;
};

// An inherited attribute under a display name of this class (also its pack key).
template <class Model, class A>
class VqRenamedAttribute {
public:
    VqRenamedAttribute(A* Model::*member, const char* name) : m_member(member), m_name(name) {}

    void create(Model& model) const
    {
        if (A* attribute = model.*m_member) {
            attribute->setName(m_name, true);
        }
    }
    void applyDefault(Model&) const {}
    // The base class's copy constructor looked for the old name and found nothing.
    void bind(Model& model) const { model.*m_member = model.template attributeOfClass<A>(m_name); }

private:
    A* Model::*m_member;
    VqKeyName m_name;
};

template <class Model, class A>
VqDeclaredAttribute<Model, A> vqAttribute(A* Model::*member, const char* name)
{
    return VqDeclaredAttribute<Model, A>(member, name);
}

template <class Model, class A, class Default>
VqDeclaredAttribute<Model, A> vqAttribute(A* Model::*member, const char* name, Default&& value)
{
    using Value = VqAttributeValueType<A>;
    return VqDeclaredAttribute<Model, A>(member, name).withDefault(static_cast<Value>(std::forward<Default>(value)));
}

template <class Model, class A>
VqRenamedAttribute<Model, A> vqRenamed(A* Model::*member, const char* name)
{
    return VqRenamedAttribute<Model, A>(member, name);
}

// A class's rows, in declaration (and pack) order.
template <class... Rows>
class VqAttributeTable {
public:
    explicit VqAttributeTable(Rows... rows) : m_rows(std::move(rows)...) {}

    // Default construction: every attribute first, then every default.
    template <class Model>
    void create(Model& model) const
    {
        std::apply([&](const auto&... row) { (row.create(model), ...); }, m_rows);
        std::apply([&](const auto&... row) { (row.applyDefault(model), ...); }, m_rows);
    }

    // Copy construction: the members point into the copy's own cloned attributes.
    template <class Model>
    void bind(Model& model) const
    {
        std::apply([&](const auto&... row) { (row.bind(model), ...); }, m_rows);
    }

private:
    std::tuple<Rows...> m_rows;
};
