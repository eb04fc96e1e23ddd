// Building a screen from its model: one row per object model class, then the buttons,
// each in a menu of its own. A new widget class adds its row to kBuildRows.
#include "screens/VqPScreen.h"

#include "objects/widgets/VqPObjectAccelerometer.h"
#include "objects/widgets/VqPObjectButton.h"
#include "objects/widgets/VqPObjectButtonJoystick.h"
#include "objects/widgets/VqPObjectCharacterSelector.h"
#include "objects/widgets/VqPObjectEventObserver.h"
#include "objects/widgets/VqPObjectImage.h"
#include "objects/widgets/VqPObjectLoadingBar.h"
#include "objects/widgets/VqPObjectSwipeControl.h"
#include "objects/widgets/VqPObjectText.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/buttons/VqModelObjectImage.h"
#include "catalogue/gameobjects/VqModelObjectCharacterSelector.h"
#include "catalogue/gameobjects/VqModelObjectEventObserver.h"
#include "catalogue/gameobjects/VqModelObjectLabel.h"
#include "catalogue/gameobjects/VqModelObjectManipulator.h"
#include "catalogue/gameobjects/VqModelObjectUnlocker.h"
#include "catalogue/screens/VqModelScreen.h"
#include "catalogue/widgets/VqModelObjectControls.h"

#include "menus/CCMenu.h"

#include <algorithm>
#include <array>

namespace {

// The node a model of the row's class stands for on the screen; none when the row only
// acts (or the widget cannot be made).
using BuildObject = CCNode* (*)(const std::shared_ptr<VqModelObject>& model);

// One row per model class: a function giving that class's hash, and the builder for it.
struct BuildRow {
    unsigned (*typeHash)();
    BuildObject build;
};

CCNode* buildImage(const std::shared_ptr<VqModelObject>& model)
{
    // The row matched the exact class hash, so the unchecked cast holds.
    return VqPObjectImage::create(std::static_pointer_cast<VqModelObjectImage>(model), 1.0f, true);
}

// The label shows its text from the first frame on.
CCNode* buildLabel(const std::shared_ptr<VqModelObject>& model)
{
    VqPObjectText* label = VqPObjectText::create(std::static_pointer_cast<VqModelObjectLabel>(model));
    if (label != nullptr) {
        // Without this update the label would show its text only from its first scheduled update.
        label->update(0.0f);
    }
    return label;
}

CCNode* buildLoadingBar(const std::shared_ptr<VqModelObject>& model)
{
    return VqPObjectLoadingBar::create(std::static_pointer_cast<VqModelObjectLoadingBar>(model));
}

CCNode* buildJoystick(const std::shared_ptr<VqModelObject>& model)
{
    return VqPObjectButtonJoystick::create(std::static_pointer_cast<VqModelObjectManipulator>(model));
}

CCNode* buildSwipeControl(const std::shared_ptr<VqModelObject>& model)
{
    return VqPObjectSwipeControl::create(std::static_pointer_cast<VqModelObjectSwipeControl>(model));
}

CCNode* buildCharacterSelector(const std::shared_ptr<VqModelObject>& model)
{
    return VqPObjectCharacterSelector::create(std::static_pointer_cast<VqModelObjectCharacterSelector>(model));
}

CCNode* buildEventObserver(const std::shared_ptr<VqModelObject>& model)
{
    return VqPObjectEventObserver::create(std::static_pointer_cast<VqModelObjectEventObserver>(model));
}

CCNode* applyUnlocker(const std::shared_ptr<VqModelObject>& model)
{
    // The cast relies on the row having matched the exact class.
    const auto& unlocker = static_cast<const VqModelObjectUnlocker&>(*model);
    // The unlocks apply each time a screen with this model is built; no node comes back, so
    // nothing is stored or told of transitions.
    unlocker.applyCharacterUnlock();
    unlocker.applyButtonUnlock();
    return nullptr;
}

CCNode* handAccelerometerModel(const std::shared_ptr<VqModelObject>& model)
{
    // Without a shared accelerometer the model is dropped.
    if (VqPObjectAccelerometer* accelerometer = VqPObjectAccelerometer::sharedInstance()) {
        accelerometer->setModel(std::static_pointer_cast<VqModelObjectAccelerometer>(model));
    }
    return nullptr;
}

// Matched by exact class.
const std::array kBuildRows{
    BuildRow{&typeHashOf<VqModelObjectImage>, &buildImage},
    BuildRow{&typeHashOf<VqModelObjectAccelerometer>, &handAccelerometerModel},
    BuildRow{&typeHashOf<VqModelObjectLabel>, &buildLabel},
    BuildRow{&typeHashOf<VqModelObjectLoadingBar>, &buildLoadingBar},
    BuildRow{&typeHashOf<VqModelObjectUnlocker>, &applyUnlocker},
    BuildRow{&typeHashOf<VqModelObjectManipulator>, &buildJoystick},
    BuildRow{&typeHashOf<VqModelObjectSwipeControl>, &buildSwipeControl},
    BuildRow{&typeHashOf<VqModelObjectEventObserver>, &buildEventObserver},
    BuildRow{&typeHashOf<VqModelObjectCharacterSelector>, &buildCharacterSelector},
};

} // namespace

bool VqPScreen::buildFromModel(const std::string& name, bool build)
{
    m_model = screenModelNamed(name);
    // The root is added even when `build` is false.
    addChild(m_uiRoot, kUiRootZOrder);
    if (build) {
        std::vector<std::shared_ptr<VqModelObjectButton>> buttons;
        for (const auto& model : m_model->objects()) {
            // Hidden models get no node, so later transition handling passes over them.
            if (model->isHidden()) {
                continue;
            }
            // Buttons are set aside and built after every other widget.
            if (auto button = modelKindCast<VqModelObjectButton>(model)) {
                buttons.push_back(std::move(button));
            } else {
                buildObject(model);
            }
        }
        buildButtons(std::move(buttons));
        // The order compares each node's z order under its parent, greatest first, with ties in
        // insertion order. A button sits at z 0 in its own menu, so an image of depth 5 comes
        // before every button and one of depth −1 after them, whatever the buttons' depths.
        std::stable_sort(m_objects.begin(), m_objects.end(),
                         [](const CCNode* left, const CCNode* right) { return left->getZOrder() > right->getZOrder(); });
    }
    // Runs even without `build`: the state becomes opening and the clock is zeroed.
    notifyObjects(kStateOpening);
    return true;
}

void VqPScreen::buildObject(const std::shared_ptr<VqModelObject>& model)
{
    // Matches the exact class; a subclass without a row of its own gets nothing.
    const unsigned hash = model->typeHash();
    const auto row = std::find_if(kBuildRows.begin(), kBuildRows.end(),
                                  [hash](const BuildRow& candidate) { return candidate.typeHash() == hash; });
    // Classes with no row are skipped without notice.
    if (row == kBuildRows.end()) {
        return;
    }
    if (CCNode* node = row->build(model)) {
        // Widgets sit directly under the root at their model's depth.
        addObject(model, node, *m_uiRoot, model->zDepth());
    }
}

// Lowest "Z Depth" first (equal depths keep model order); a model the factory makes no
// button for leaves no menu behind.
void VqPScreen::buildButtons(std::vector<std::shared_ptr<VqModelObjectButton>> models)
{
    std::stable_sort(models.begin(), models.end(),
                     [](const auto& left, const auto& right) { return left->zDepth() < right->zDepth(); });
    for (const auto& model : models) {
        // The factory may make no button; then no menu is made either.
        VqPObjectButton* button = VqPObjectButton::createFromModel(model, this);
        if (button == nullptr) {
            continue;
        }
        CCMenu* menu = CCMenu::create(model->blockTouch());
        menu->setAnchorPoint(CCPoint(0.0f, 0.0f));
        menu->setPosition(CCPoint(0.0f, 0.0f));
        menu->setTag(kButtonMenuTag);
        // A higher depth gives a lower touch priority value, which the touch dispatcher serves
        // first: a depth 5 menu (−5) gets touches before a depth 2 menu (−2).
        menu->setTouchPriority(-model->zDepth());
        // The button sits at z 0 inside its menu; the menu carries the depth under the root.
        addObject(model, button, *menu, 0);
        m_uiRoot->addChild(menu, model->zDepth());
    }
}

void VqPScreen::addObject(const std::shared_ptr<VqModel>& model, CCNode* node, CCNode& parent, int zOrder)
{
    storeObject(model, node);
    parent.addChild(node, zOrder);
}

void VqPScreen::storeObject(const std::shared_ptr<VqModel>& model, CCNode* node)
{
    // The retain comes before the emplace. When the same model is stored again, the old node
    // leaves m_objects and loses its retain, and the new node takes its place.
    node->retain();
    auto [entry, added] = m_objectsByModel.emplace(model, node);
    if (!added) {
        std::erase(m_objects, entry->second);
        entry->second->release();
        entry->second = node;
    }
    // Appended at the end; buildFromModel sorts the list after everything is added.
    m_objects.push_back(node);
}

void VqPScreen::removeObjectForModel(const std::shared_ptr<VqModel>& model)
{
    // A linear scan by id, unlike find, so another model object with the same id still matches;
    // only the first such entry is removed.
    const auto found = std::find_if(m_objectsByModel.begin(), m_objectsByModel.end(),
                                    [&](const auto& entry) { return entry.first->id() == model->id(); });
    if (found == m_objectsByModel.end()) {
        return;
    }
    CCNode* node = found->second;
    m_objectsByModel.erase(found);
    // Taken out of both containers before the node leaves its parent.
    std::erase(m_objects, node);
    node->removeFromParent();
    // Drops the retain from storeObject; removeFromParent has already given up the parent's
    // reference.
    node->release();
}
