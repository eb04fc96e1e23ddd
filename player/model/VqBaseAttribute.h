// VqBaseAttribute: a named value that belongs to one model, with flags for the value
// classes and an optional connection: a source that followers of other models name, or
// a follower that names one source (by model id and attribute name in the connections
// file). A connection links attributes only; no value flows along it.
//
// VqAttribute is the plain attribute (it carries connections only) and the common base
// of the typed value attributes; it differs from the base in how it clones.
#pragma once

#include "model/VqKeyName.h"
#include "model/VqMessagePackInterface.h"

#include <string>
#include <vector>

class CCDictionary;
class CCObject;
class VqAnimationCurve;
class VqAttributeModelReference;
class VqModel;

class VqBaseAttribute : public VqMessagePackInterface {
public:
    enum ConnectionMode : unsigned { kNotConnected = 0, kSource = 1, kFollower = 2 };
    // Change kinds passed to valueChanged and on to the model.
    enum ChangeKind : int { kValueChange = 0, kConnectionChange = 1 };

    // A non-null owner gets the attribute appended to its attribute list.
    VqBaseAttribute(const VqKeyName& name, VqModel* owner, unsigned flags);
    // Copy-style: the source's flags and connection mode; a copy of a follower follows
    // the same source, a copy of a source has no followers.
    VqBaseAttribute(const VqKeyName& name, VqModel* owner, const VqBaseAttribute& source);
    VqBaseAttribute(const VqBaseAttribute&) = delete;
    VqBaseAttribute& operator=(const VqBaseAttribute&) = delete;
    // Disconnects (partners are told, not silently), then leaves its owner's list.
    ~VqBaseAttribute() override;

    void collectKeys() const override;
    void pack(VqMessagePack&) const override {}
    void unpack(const VqMessagePack&) override {}
    // A follower with a source writes "connectedModelId" and "attributeName".
    void packConnections(VqMessagePack& map) const override;
    void unpackConnections(const VqMessagePack& map) override;

    virtual const char* className() const;
    virtual unsigned typeHash() const;
    // Every clone is a new attribute of the same class, appended to its owner's list
    // (the caller owns it when the owner is null).
    virtual VqBaseAttribute* clone(const VqKeyName& name, VqModel* owner) const;
    virtual VqBaseAttribute* cloneForModel(VqModel* owner) const;
    virtual VqBaseAttribute* cloneWithName(const VqKeyName& name) const;
    virtual void setFromDictionary(CCObject*) {}
    virtual void initConnectionsWithDictionary(CCDictionary* dictionary);
    // New autoreleased dictionaries.
    virtual CCDictionary* dictionary() const;
    virtual CCDictionary* connectionsDictionary() const;
    // Keyframe curves of one object state (get, set); attributes without curves have
    // none and ignore a set.
    virtual std::vector<VqAnimationCurve*> curvesForState(int) const { return {}; }
    virtual void setCurves(const std::vector<VqAnimationCurve*>&, int) {}
    // Tells the owning model.
    virtual void valueChanged(int kind);
    // This attribute as a model reference, or null. The controller asks every attribute
    // of every model it registers, so the answer is a call, not a type search.
    virtual const VqAttributeModelReference* modelReference() const { return nullptr; }

    const std::string& name() const { return m_name.name(); }
    // The name with its key index cached, for reading and writing model files.
    const VqKeyName& keyName() const { return m_name; }
    void setName(const VqKeyName& name, bool silent);
    VqModel* model() const { return m_owner; }
    // Moves the attribute into another model's list (or out of every list for null).
    void setModel(VqModel* model);
    unsigned flags() const { return m_flags; }

    unsigned connectionMode() const { return m_connectionMode; }
    // Disconnects everything before the mode changes.
    void setConnectionMode(unsigned mode, bool silent);
    std::vector<VqBaseAttribute*> connections() const { return m_connections; }
    bool isConnectedTo(const VqBaseAttribute* other) const;
    // A follower's source, else null.
    VqBaseAttribute* followedAttribute() const;

    // Links a source and a follower (either side may start); nothing for two of one
    // mode or for an unconnectable attribute. A follower leaves its former source.
    void connect(VqBaseAttribute* other, bool silent);
    // A source drops one follower.
    void disconnect(VqBaseAttribute* follower, bool silent);
    void disconnectAll(bool silent);

private:
    // The first source attribute of `name` in the model of `modelId`, or null.
    static VqBaseAttribute* findSource(unsigned modelId, const std::string& name);
    void followSourceNamed(unsigned modelId, const std::string& name);

    VqKeyName m_name;
    VqModel* m_owner = nullptr;
    unsigned m_flags = 0;
    unsigned m_connectionMode = kNotConnected;
    std::vector<VqBaseAttribute*> m_connections;
};
