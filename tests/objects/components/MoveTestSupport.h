// Move component models set up the way the editor's records set them, an owner asset
// object with a body, and control senders that carry a model as the buttons do.
#pragma once

#include "../AssetTestSupport.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "catalogue/behaviour/VqModelComponentMove.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"
#include "nodes/CCNode.h"
#include "objects/widgets/VqObjectModelHolder.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace move_test {

// The record form of one attribute: {"value": ..., "isXEmpty": ..., ...}.
inline void setRecord(VqModel& model, const std::string& name,
                      std::initializer_list<std::pair<const char*, std::string>> fields)
{
    CCDictionary* record = CCDictionary::create();
    for (const auto& [key, text] : fields) {
        record->setObject(CCString::create(text), key);
    }
    model.attribute(name)->setFromDictionary(record);
}

inline void setText(VqModel& model, const std::string& name, const std::string& text)
{
    static_cast<VqAttributeString*>(model.attribute(name))->setValue(text, true);
}

template <class Attribute, class Value>
void setPlain(VqModel& model, const std::string& name, Value value)
{
    static_cast<Attribute*>(model.attribute(name))->setValue(value);
}

// An axis given as "" is left empty (not driven).
struct MoveSettings {
    std::string event = "kEventStart";
    std::string x = "10";
    std::string y = "20";
    std::string angle = "5";
    std::string operation = "kReplace";
    float timeout = 0.0f;
};

inline std::shared_ptr<VqModelComponentMove> moveModel(const MoveSettings& settings = {})
{
    auto move = makeModel<VqModelComponentMove>();
    const auto number = [](const std::string& text) { return text.empty() ? std::string("0") : text; };
    setRecord(*move, "Linear Velocity",
              {{"value", "{" + number(settings.x) + "," + number(settings.y) + "}"},
               {"isXEmpty", settings.x.empty() ? "1" : "0"},
               {"isYEmpty", settings.y.empty() ? "1" : "0"}});
    setRecord(*move, "Angular Velocity",
              {{"value", number(settings.angle)}, {"isEmpty", settings.angle.empty() ? "1" : "0"}});
    setText(*move, "Event", settings.event);
    setText(*move, "Mathematical Operation", settings.operation);
    setPlain<VqAttributeFloat>(*move, "Timeout", settings.timeout);
    return move;
}

// A placed obstacle whose asset carries `components`, in this order.
inline std::shared_ptr<VqModelObjectAsset> placedWith(std::initializer_list<std::shared_ptr<VqModel>> components)
{
    auto placement = asset_test::placedModel();
    for (const auto& component : components) {
        placement->asset()->addChild(component, true);
    }
    return placement;
}

// A node that fires actions as a control whose model is `model` (may be null).
inline CCNode* senderFor(std::shared_ptr<VqModel> model)
{
    auto* node = new CCNode();
    node->init();
    node->autorelease();
    if (model) {
        node->setUserObject(VqObjectModelHolder::create(std::move(model)));
    }
    return node;
}

} // namespace move_test
