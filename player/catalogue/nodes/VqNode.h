// VqNode: a node of the editor's screen graph: one world (VqNodeScene) or one menu
// screen (VqNodeUI). Its screen model is its first child that is a screen; its links
// are plain attributes: "Load" is the source that other nodes' links reach, every
// other link is a follower naming an attribute of its target node. Links the class
// does not declare ("Play", "Shop", ...) are made when the connections are read: the
// record's "attributesCount" tells that the node had more attributes than it declares.
#pragma once

#include "model/VqAttribute.h"
#include "model/VqAttributePoint.h"
#include "model/VqModelClass.h"

#include <memory>
#include <string>

class VqModelScreen;

class VqNode : public VqModelClass<VqNode, VqModel> {
public:
    static constexpr const char kClassName[] = "VqNode";

    explicit VqNode(const std::string& name = "");
    VqNode(const VqNode& source);

    // The base keys, then "attributesCount".
    void collectKeys() const override;
    // The base record, then "attributesCount": the node's attribute count.
    void packConnections(VqMessagePack& map) const override;
    // When "attributesCount" differs from the node's count, every undeclared key whose
    // record names a "connectedModelId" becomes a follower link first; then the base.
    void unpackConnections(const VqMessagePack& map) override;
    void initConnectionsWithDictionary(CCDictionary* dictionary) override;
    CCDictionary* connectionsDictionary() const override;

    // The screen model this node stands for: its first child that is a screen (menu or
    // game field); empty when none is.
    std::shared_ptr<VqModelScreen> screen() const;

protected:
    // "<prefix>1", "<prefix>2", ...: the first that no registered model of exactly the
    // class of `typeHash` bears as its name.
    static std::string firstFreeName(unsigned typeHash, const std::string& prefix);

    VqAttributePoint* m_position = nullptr;
    VqAttribute* m_load = nullptr;

private:
    void addLink(const std::string& name);
};
