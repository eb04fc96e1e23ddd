// VqModel: the base of every model the editor exports (settings, screens, objects,
// assets, components, media). A model is a node of the model graph: an id, a "Name",
// an ordered list of attributes it owns (creation order is pack order), children it
// shares with other parents, weak links back to its parents, the attributes of other
// models that refer to it, and observers. It reads and writes itself as message-pack
// maps in two passes (attributes, then connections by id) and as engine dictionaries.
//
// Models live in shared pointers only: whoever makes one wraps it and calls
// setWeakSelf at once (makeModel, model/VqMakeModel.h, does).
//
// Also here: the typed casts and child lists that rest on the type hash.
#pragma once

#include "model/VqBaseAttribute.h"
#include "model/VqMessagePackInterface.h"
#include "model/VqTypeHash.h"

#include <memory>
#include <string>
#include <vector>

class CCDictionary;
class VqAttributeString;
class VqModelObject;
class VqModelObserver;

class VqModel : public VqMessagePackInterface {
public:
    // Index meaning "at the end" for insertChild and addAttribute.
    static constexpr unsigned kAppend = 0xFFFFFFFF;

    // Takes the controller's next id and creates the "Name" attribute holding `name`.
    explicit VqModel(const std::string& name);
    // A new id and clones of the source's attributes; no children, parents, observers.
    VqModel(const VqModel& source);
    VqModel& operator=(const VqModel&) = delete;
    ~VqModel() override;

    void collectKeys() const override;
    // "id", "Class Name" and one nested map per attribute that writes anything.
    void pack(VqMessagePack& map) const override;
    // "id" (0xFFFFFFFF when missing) and each attribute found under its name.
    void unpack(const VqMessagePack& map) override;
    // "id", each attribute's connection record, "children" (ids in child order).
    void packConnections(VqMessagePack& map) const override;
    void unpackConnections(const VqMessagePack& map) override;

    virtual const char* className() const;
    virtual unsigned typeHash() const;
    virtual void initWithDictionary(CCDictionary* dictionary);
    virtual void initConnectionsWithDictionary(CCDictionary* dictionary);
    // New autoreleased dictionaries: "id", "className" and each attribute's form.
    virtual CCDictionary* dictionary() const;
    virtual CCDictionary* connectionsDictionary() const;
    // Called by an attribute of this model when it changed.
    virtual void attributeChanged(VqBaseAttribute* attribute, int kind);
    // Adds the source's children (deep: clones of them) to this model.
    virtual void copyChildrenFrom(const std::shared_ptr<VqModel>& source, bool deep, bool registerCopies,
                                  bool silent);
    virtual std::shared_ptr<VqModel> clone(bool deep, bool registerCopy) const = 0;
    // True for this class's hash and those of its kind ancestors.
    virtual bool isKindOf(unsigned hash) const;
    virtual void childAdded(const std::shared_ptr<VqModel>& child);
    virtual void childRemoved(const std::shared_ptr<VqModel>& child);
    virtual void childrenRemoved();

    // The kind chain's end: VqModel accepts only its own hash.
    static bool isKindOfClass(unsigned hash) { return hash == typeHashOf<VqModel>(); }

    void setWeakSelf(const std::shared_ptr<VqModel>& self);
    // Empty while the model is not (or no longer) owned by a shared pointer.
    std::shared_ptr<VqModel> sharedSelf() const { return m_weakSelf.lock(); }

    unsigned id() const { return m_id; }
    // Keeps the controller's id index in step.
    void setId(unsigned id);
    // The "Name" value (empty when a copy lost its string "Name" attribute).
    const std::string& name() const;
    void setName(const std::string& name);

    const std::vector<VqBaseAttribute*>& attributes() const { return m_attributes; }
    // The first attribute of that name, or null.
    VqBaseAttribute* attribute(const std::string& name) const;
    // The attribute of that name when it is exactly of class A, else null.
    template <class A>
    A* attributeOfClass(const std::string& name) const
    {
        VqBaseAttribute* found = attribute(name);
        return found && found->typeHash() == typeHashOf<A>() ? static_cast<A*>(found) : nullptr;
    }
    // Inserts before `index` (appends past the end) and becomes the attribute's owner.
    void addAttribute(VqBaseAttribute* attribute, unsigned index = kAppend);
    void removeAttribute(VqBaseAttribute* attribute);
    int indexOfAttribute(const VqBaseAttribute* attribute) const;
    void addReferencingAttribute(VqBaseAttribute* attribute);
    void removeReferencingAttribute(VqBaseAttribute* attribute);
    const std::vector<VqBaseAttribute*>& referencingAttributes() const { return m_referencingAttributes; }

    // Child and parent links always come in pairs, whichever side starts them. A child
    // is refused when it is the general settings, already a child, this model itself
    // or one of its ancestors (a cycle). `silent` suppresses notifyChanged on both sides.
    void insertChild(const std::shared_ptr<VqModel>& child, unsigned index, bool silent);
    void addChild(const std::shared_ptr<VqModel>& child, bool silent) { insertChild(child, kAppend, silent); }
    void removeChild(const std::shared_ptr<VqModel>& child, bool silent);
    void removeAllChildren(bool silent);
    void addParent(const std::shared_ptr<VqModel>& parent, bool silent);
    void removeParent(const std::shared_ptr<VqModel>& parent, bool silent);

    const std::vector<std::shared_ptr<VqModel>>& children() const { return m_children; }
    bool hasChild(const std::shared_ptr<VqModel>& model) const;
    // The child count when absent.
    unsigned indexOfChild(const std::shared_ptr<VqModel>& model) const;
    // The parents still alive, in link order.
    std::vector<std::shared_ptr<VqModel>> parents() const;
    std::shared_ptr<VqModel> parent() const;
    // The first live parent that is an object model, or empty. Defined with the object
    // models (catalogue/objects/VqModelObject.cpp), which this framework does not know.
    std::shared_ptr<VqModelObject> firstParentObject() const;
    bool hasParent(const std::shared_ptr<VqModel>& model) const;
    // Children of exactly class T, in child order.
    template <class T>
    std::vector<std::shared_ptr<T>> childrenOfType() const;

    // Tells the observers and the controller.
    void notifyChanged();
    void addObserver(VqModelObserver* observer);
    void removeObserver(VqModelObserver* observer);
    // Registers this model when the source is registered (used by every clone).
    void registerIfOwnerRegistered(const VqModel& source);

    // True while the model is being copied further up this thread's deep copy: copying
    // it again there would never end (a cycle through children or model references).
    static bool isBeingCloned(const VqModel& model);

private:
    class CloneScope;
    friend class VqBaseAttribute;

    // An attribute being constructed joins the end of the list: being new, it cannot be
    // there yet, so the duplicate scan of addAttribute is left out.
    void appendNewAttribute(VqBaseAttribute* attribute) { m_attributes.push_back(attribute); }

    bool acceptsAsChild(const VqModel& child) const;
    bool isSelfOrAncestor(const VqModel& model) const;
    void dropExpiredParents();
    void deleteAttributes();
    std::vector<VqModelObserver*> observersCopy() const { return m_observers; }

    std::weak_ptr<VqModel> m_weakSelf;
    VqAttributeString* m_nameAttribute = nullptr;
    unsigned m_id = 0;
    std::vector<VqBaseAttribute*> m_attributes;
    std::vector<std::weak_ptr<VqModel>> m_parents;
    std::vector<VqBaseAttribute*> m_referencingAttributes;
    std::vector<std::shared_ptr<VqModel>> m_children;
    std::vector<VqModelObserver*> m_observers;
};

// The model as T when it is exactly of class T, else empty.
template <class T>
std::shared_ptr<T> modelCast(const std::shared_ptr<VqModel>& model)
{
    return model && model->typeHash() == typeHashOf<T>() ? std::static_pointer_cast<T>(model) : nullptr;
}

// The model as T when it is T or of a class below it, else empty.
template <class T>
std::shared_ptr<T> modelKindCast(const std::shared_ptr<VqModel>& model)
{
    return model && model->isKindOf(typeHashOf<T>()) ? std::static_pointer_cast<T>(model) : nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> VqModel::childrenOfType() const
{
    std::vector<std::shared_ptr<T>> found;
    for (const auto& child : m_children) {
        if (auto typed = modelCast<T>(child)) {
            found.push_back(std::move(typed));
        }
    }
    return found;
}

// The first child of exactly class T, or empty.
template <class T>
std::shared_ptr<T> firstChildOf(const VqModel& model)
{
    for (const auto& child : model.children()) {
        if (auto typed = modelCast<T>(child)) {
            return typed;
        }
    }
    return nullptr;
}
