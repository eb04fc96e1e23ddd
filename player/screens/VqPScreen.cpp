// The screen's life cycle, its transition state and closing, and its buttons.
#include "screens/VqPScreen.h"

#include "objects/base/VqPObject.h"
#include "objects/widgets/VqPObjectButton.h"
#include "objects/widgets/VqPObjectCharacterSelector.h"
#include "objects/widgets/VqPObjectImage.h"
#include "objects/widgets/VqPObjectText.h"
#include "screens/VqNodeWalk.h"
#include "services/VqPInputController.h"
#include "services/VqSoundController.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/buttons/VqModelObjectButtonCharacterUnlock.h"
#include "catalogue/buttons/VqModelObjectImage.h"
#include "catalogue/buttons/VqModelObjectButtonPowerup.h"
#include "catalogue/buttons/VqModelObjectButtonPurchase.h"
#include "catalogue/gameobjects/VqModelObjectCharacterSelector.h"
#include "catalogue/gameobjects/VqModelObjectLabel.h"
#include "catalogue/screens/VqModelScreen.h"

#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "dispatch/CCTouchDelegate.h"
#include "dispatch/CCTouchDispatcher.h"
#include "nodes/CCScene.h"

namespace {

// Frame counts from the model become seconds at 30 frames a second: 15 opening frames give 0.5 s,
// 12 closing frames give 0.4 s.
constexpr double kFrameSeconds = 1.0 / 30.0;

// Calls `visit` for every node below `node`, not descending into other screens (the
// overlays keep their own buttons).
void forEachNodeOfScreen(const CCNode& node, const std::function<void(CCNode&)>& visit)
{
    // A nested screen is neither visited nor walked into, because kPastChildren skips its whole
    // subtree; every other node is visited first and then descended into.
    vqWalkChildren(&node, [&visit](CCNode& child) {
        if (dynamic_cast<VqPScreen*>(&child) != nullptr) {
            return VqWalkStep::kPastChildren;
        }
        visit(child);
        return VqWalkStep::kIntoChildren;
    });
}

// The first (or, with `last`, the last) child of `node` that is a screen.
VqPScreen* childScreen(const CCNode& node, bool last)
{
    // Without `last` the loop stops at the first screen; with it, `found` is overwritten at each
    // match so the final one wins. A node with no children array gives none.
    VqPScreen* found = nullptr;
    const CCArray* children = node.getChildren();
    if (children == nullptr) {
        return nullptr;
    }
    for (CCObject* child : *children) {
        if (auto* screen = dynamic_cast<VqPScreen*>(child)) {
            found = screen;
            if (!last) {
                break;
            }
        }
    }
    return found;
}

// These three keep the handlers the button factory gave them.
bool keepsFactoryHandler(const VqModelObjectButton& model)
{
    // Compares exact class hashes, so a subclass of these three does not match and is rebound to
    // onButton like any other button.
    const unsigned hash = model.typeHash();
    return hash == typeHashOf<VqModelObjectButtonPowerup>() || hash == typeHashOf<VqModelObjectButtonPurchase>() ||
           hash == typeHashOf<VqModelObjectButtonCharacterUnlock>();
}

} // namespace

// Ids decide first; two distinct models with the same id are told apart by address, so both can
// stay in the map. A find with another object of that id then misses the entry, while
// removeObjectForModel matches by id alone.
bool VqPScreen::ModelIdOrder::operator()(const std::shared_ptr<VqModel>& left,
                                         const std::shared_ptr<VqModel>& right) const
{
    if (left->id() != right->id()) {
        return left->id() < right->id();
    }
    return left.get() < right.get();
}

// Delegates with no model; every use of m_model below checks for this case.
VqPScreen::VqPScreen() : VqPScreen(nullptr) {}

// The UI root and the sound controller are made with new here and released in the destructor, so
// every screen holds one of each even before buildFromModel.
VqPScreen::VqPScreen(std::shared_ptr<VqModelScreen> model)
    : m_model(std::move(model)), m_uiRoot(new CCNode()), m_soundController(new VqSoundController(this))
{
}

VqPScreen::~VqPScreen()
{
    // Runs first, while m_uiRoot and its children are still held.
    removeControlTouchDelegates();
    m_soundController->release();
    // The map holds the retain taken in storeObject; m_objects lists the same nodes without a
    // retain of its own, so only the map's entries are released.
    for (auto& entry : m_objectsByModel) {
        if (entry.second != nullptr) {
            entry.second->release();
        }
    }
    m_uiRoot->release();
}

// The touch controls among the widgets are bare delegates that no layer unregisters.
void VqPScreen::removeControlTouchDelegates()
{
    // existingDirector may answer none; then nothing is unregistered.
    const CCDirector* director = CCDirector::existingDirector();
    CCTouchDispatcher* dispatcher = director != nullptr ? director->getTouchDispatcher() : nullptr;
    const CCArray* children = m_uiRoot->getChildren();
    if (dispatcher == nullptr || children == nullptr) {
        return;
    }
    // Only direct children of the UI root are looked at; a control nested deeper, or one that is
    // also a layer, stays registered.
    for (CCObject* child : *children) {
        auto* delegate = dynamic_cast<CCTouchDelegate*>(child);
        if (delegate != nullptr && dynamic_cast<CCLayer*>(child) == nullptr) {
            dispatcher->removeDelegate(delegate);
        }
    }
}

VqPScreen* VqPScreen::runningScreen()
{
    const CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene != nullptr ? childScreen(*scene, false) : nullptr;
}

VqPScreen* VqPScreen::topmostScreen()
{
    // Each step goes to the last child screen of the current one and stops at a screen that has
    // none: scene → menu → overlay A → overlay B gives B.
    VqPScreen* screen = runningScreen();
    while (screen != nullptr) {
        VqPScreen* inner = childScreen(*screen, true);
        if (inner == nullptr) {
            break;
        }
        screen = inner;
    }
    return screen;
}

std::shared_ptr<VqModelScreen> VqPScreen::screenModelNamed(const std::string& name) const
{
    // An unknown name registers and returns a new empty model instead of failing.
    return findOrCreateScreen(name);
}

bool VqPScreen::init()
{
    if (!CCLayer::init()) {
        return false;
    }
    // Only buttons already under m_uiRoot when init runs are reached, and nested screens are
    // skipped. Buttons without a model, and the three kinds keepsFactoryHandler names, keep
    // whatever target they had.
    forEachNodeOfScreen(*m_uiRoot, [this](CCNode& node) {
        auto* button = dynamic_cast<VqPObjectButton*>(&node);
        if (button != nullptr && button->model() && !keepsFactoryHandler(*button->model())) {
            button->setTarget(this, menu_selector(VqPScreen::onButton));
        }
    });
    // These run after the general rebinding, so buttons with these two actions end on their own
    // handlers rather than onButton.
    bindButton("kRestorePurchasesButton", this, menu_selector(VqPScreen::onRestorePurchases));
    bindButton("kGameServices", this, menu_selector(VqPScreen::onGameServices));
    m_soundController->bindButtons();
    // A muted model only hides the layer; it is still built, entered and updated.
    if (m_model && m_model->isMuted()) {
        setVisible(false);
    }
    return true;
}

void VqPScreen::update(float dt)
{
    // m_time counts from the last restartObjects, which zeroes it.
    m_time += dt;
    updateTransitionTimers();
    if (m_model) {
        updateObjects(dt);
    }
}

void VqPScreen::updateTransitionTimers()
{
    if (!m_model) {
        return;
    }
    // Opening turns idle after openAnimationFrames/30 s (20 frames: once m_time ≥ 0.667 s). A
    // looping idle is re-sent every idleAnimationFrames/30 s, which restarts the widgets' idle
    // animation. Closing is never ended here; onCloseTimer ends it.
    if (m_state == kStateOpening && m_time >= m_model->openAnimationFrames() * kFrameSeconds) {
        notifyObjects(kStateIdle);
    } else if (m_state == kStateIdle && m_model->idleAnimationLoop() &&
               m_time >= m_model->idleAnimationFrames() * kFrameSeconds) {
        notifyObjects(kStateIdle);
    }
}

// By index, each node held for its call: an update may take objects off the screen.
void VqPScreen::updateObjects(float dt)
{
    // The size is read again on each pass, so objects taken off during an update shorten the loop
    // instead of being read past the end.
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        CCNode* node = m_objects[i];
        // The retain keeps the node alive while it runs, even if its own update has
        // removeObjectForModel drop the map's reference.
        node->retain();
        node->update(dt);
        node->release();
    }
}

void VqPScreen::onEnter()
{
    CCLayer::onEnter();
    VqPInputController::screenEntered();
    showAds();
}

void VqPScreen::onExit()
{
    VqPInputController::screenLeft(ownInputController());
    CCLayer::onExit();
}

void VqPScreen::removeFromParent()
{
    hideUiChildren();
    CCLayer::removeFromParent();
}

CCNode* VqPScreen::nodeForModel(const std::shared_ptr<VqModel>& model) const
{
    // Exact map lookup, which needs the same id and, when ids repeat, the same model object.
    const auto found = m_objectsByModel.find(model);
    return found != m_objectsByModel.end() ? found->second : nullptr;
}

// --- transition state ---------------------------------------------------------------

void VqPScreen::notifyObjects(int state)
{
    // m_state changes before any widget is told, and restartObjects then zeroes m_time, so the
    // transition timers measure from this call.
    m_state = state;
    if (m_model) {
        // Models with no built node, such as hidden ones, rows that only act, or buttons the
        // factory refused, are passed over.
        for (const auto& model : m_model->objects()) {
            if (CCNode* node = nodeForModel(model)) {
                notifyObject(model, *node, state);
            }
        }
    }
    restartObjects();
}

void VqPScreen::notifyObject(const std::shared_ptr<VqModelObject>& model, CCNode& node, int state)
{
    // Images, labels and selectors need both the node class and the model class to match, and
    // otherwise fall through to later tests. Buttons match by node alone. update(0) shows the new
    // state on the same frame.
    if (auto* image = dynamic_cast<VqPObjectImage*>(&node); image != nullptr && modelCast<VqModelObjectImage>(model)) {
        image->setAnimationKey(state);
    } else if (auto* button = dynamic_cast<VqPObjectButton*>(&node)) {
        button->setTransitionState(state);
        button->update(0.0f);
    } else if (auto* label = dynamic_cast<VqPObjectText*>(&node);
               label != nullptr && modelCast<VqModelObjectLabel>(model)) {
        label->setAnimationKey(state);
        label->update(0.0f);
    } else if (auto* selector = dynamic_cast<VqPObjectCharacterSelector*>(&node);
               selector != nullptr && modelCast<VqModelObjectCharacterSelector>(model)) {
        selector->setTransition(state);
    }
}

void VqPScreen::restartObjects()
{
    // Zeroed even without a model, so the timers restart in every case.
    m_time = 0.0f;
    if (!m_model) {
        return;
    }
    for (const auto& model : m_model->objects()) {
        if (CCNode* node = nodeForModel(model)) {
            restartObject(model, *node);
        }
    }
}

void VqPScreen::restartObject(const std::shared_ptr<VqModelObject>& model, CCNode& node)
{
    // The first matching branch wins: images and buttons get their own restart, and any other
    // VqPObject goes back to its start through reset.
    if (auto* image = dynamic_cast<VqPObjectImage*>(&node); image != nullptr && modelCast<VqModelObjectImage>(model)) {
        image->restart();
        image->update(0.0f);
    } else if (auto* button = dynamic_cast<VqPObjectButton*>(&node)) {
        button->restartAnimation();
    } else if (auto* object = dynamic_cast<VqPObject*>(&node)) {
        object->reset();
    }
}

void VqPScreen::closeThen(CloseAction action)
{
    // Without a model, or with fewer than 1 closing frame, the action runs at once and the state
    // is left as it was.
    const int frames = m_model ? m_model->closeAnimationFrames() : 0;
    if (frames < 1) {
        // The action may take this screen away while its own update or one of its
        // objects' handlers is still running: the screen lives on to the end of the frame.
        retain();
        // The extra reference is dropped by the autorelease pool after the frame, so the screen
        // outlives action() even when action() removes it.
        autorelease();
        action();
        return;
    }
    m_closeAction = std::move(action);
    // A pending timer is dropped first, so a second call restarts the full closing time; its
    // action has already replaced the old one above.
    unschedule(schedule_selector(VqPScreen::onCloseTimer));
    // Fires once after frames/30 s: repeat 0, delay 0. For example, 12 frames fire after 0.4 s.
    schedule(schedule_selector(VqPScreen::onCloseTimer), static_cast<float>(frames * kFrameSeconds), 0, 0.0f);
    // Scheduling comes first; notifyObjects then enters closing and zeroes m_time.
    notifyObjects(kStateClosing);
}

// The action may remove this screen or close it again: it runs from a local, the screen
// held until it returns, and the screen turns idle only when nothing changed place and
// no new closing began.
void VqPScreen::onCloseTimer(float)
{
    // Moved out first, so a closeThen called inside the action can store its own action without it
    // being cleared afterwards.
    CloseAction action = std::move(m_closeAction);
    // A moved-from std::function is valid but unspecified; nulling it makes the check below depend
    // only on a new closeThen.
    m_closeAction = nullptr;
    if (!action) {
        return;
    }
    retain();
    // The screen turns idle only when the action changed nothing and started no new closing.
    if (!action() && !m_closeAction) {
        notifyObjects(kStateIdle);
    }
    // This may drop the last reference to the screen.
    release();
}

// --- buttons ------------------------------------------------------------------------

void VqPScreen::forEachButton(const std::string& actionKey, const std::function<void(VqPObjectButton&)>& action) const
{
    // The buttons are collected before any action runs, so an action that changes the tree does
    // not disturb the walk.
    for (VqPObjectButton* button : findButtons(actionKey)) {
        action(*button);
    }
}

std::vector<VqPObjectButton*> VqPScreen::findButtons(const std::string& actionKey) const
{
    std::vector<VqPObjectButton*> found;
    // Starts from the screen itself, not m_uiRoot, so buttons anywhere under the screen count,
    // except those inside nested screens.
    forEachNodeOfScreen(*this, [&](CCNode& node) {
        auto* button = dynamic_cast<VqPObjectButton*>(&node);
        if (button != nullptr && button->model() && button->model()->action() == actionKey) {
            found.push_back(button);
        }
    });
    return found;
}

VqPObjectButton* VqPScreen::findButton(const std::string& actionKey) const
{
    const std::vector<VqPObjectButton*> found = findButtons(actionKey);
    // The first match in walk order; none when nothing matches.
    return found.empty() ? nullptr : found.front();
}

void VqPScreen::bindButton(const std::string& actionKey, CCObject* target, SEL_MenuHandler selector)
{
    // Nothing happens when no button has this action.
    forEachButton(actionKey, [&](VqPObjectButton& button) { button.setTarget(target, selector); });
}

void VqPScreen::bindButtonPressRelease(const std::string& actionKey, CCObject* target, SEL_MenuHandler pressSelector,
                                       SEL_MenuHandler releaseSelector)
{
    forEachButton(actionKey, [&](VqPObjectButton& button) {
        button.setPressReleaseTarget(target, pressSelector, releaseSelector);
    });
}

void VqPScreen::onButton(CCObject* sender)
{
    auto* button = dynamic_cast<VqPObjectButton*>(sender);
    // Clicks during closing are dropped, so a second click cannot restart the closing or replace
    // the pending action.
    if (isClosing() || button == nullptr || !button->model()) {
        return;
    }
    // The captured shared_ptr keeps the model alive until the delayed action runs, even if the
    // button is gone by then.
    std::shared_ptr<VqModelObjectButton> model = button->model();
    closeThen([this, model] { return performButtonAction(model); });
}

bool VqPScreen::performButtonAction(const std::shared_ptr<VqModelObjectButton>&)
{
    // Answering false sends the screen back to idle after it closes.
    return false;
}
