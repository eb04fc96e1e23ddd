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
#include <unordered_set>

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
    // "<prefix>1", "<prefix>2", ...: the first that no registered model of exactly
    // class T bears as its name.
    template <class T>
    static std::string firstFreeName(const std::string& prefix);

    VqAttributePoint* m_position = nullptr;
    VqAttribute* m_load = nullptr;

private:
    void addLink(const std::string& name);
};

template <class T>
std::string VqNode::firstFreeName(const std::string& prefix)
{
    std::unordered_set<std::string> taken;
    for (const auto& model : VqModelController::sharedInstance()->getModels<T>()) {
        taken.insert(model->name());
    }
    // At most one more number than there are names, so this always ends.
    for (std::size_t number = 1;; ++number) {
        std::string name = prefix + std::to_string(number);
        if (!taken.count(name)) {
            return name;
        }
    }
}
