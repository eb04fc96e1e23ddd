/*
 * Keeps one heap-allocated Element per target node, looked up through m_byTarget, each holding the
 * actions running on that node, which are retained on entry. While a frame runs, removals only
 * mark actions and elements. purgeRemoved releases and erases the marked entries once m_updating
 * is false, so the stepping loops can keep their indexes. Actions added during a frame are flagged
 * fresh and skipped until the next purge clears the flag. Entries still listed when the manager is
 * destroyed are released by the destructor.
 */
#include "actions/CCActionManager.h"

#include "actions/CCAction.h"
#include "base/EngineAssert.h"
#include "nodes/CCNode.h"
#include "platform/CCEngineLog.h"

#include <algorithm>

CCActionManager::~CCActionManager()
{
    for (const std::unique_ptr<Element>& element : m_elements) {
        // Marked entries that were never purged are released here too, so each retain taken in
        // addAction is dropped once.
        releaseActions(*element);
    }
}

void CCActionManager::releaseActions(Element& element)
{
    for (Running& running : element.actions) {
        running.action->release();
    }
    element.actions.clear();
}

// --- adding and removing ---------------------------------------------------------------------

void CCActionManager::addAction(CCAction* action, CCNode* target, bool paused)
{
    VQ_ENGINE_ASSERT(target != nullptr, "an action needs a target");
    // When the assertion is compiled out, a null action or target is logged and ignored.
    if (action == nullptr || target == nullptr) {
        ccEngineLog("CCActionManager::addAction: a null action or target was ignored");
        return;
    }
    // removeAction finds an action through its original target, so an action moving between nodes
    // is stopped on the old node first.
    CCNode* previousTarget = action->getOriginalTarget();
    if (previousTarget != nullptr && previousTarget != target) {
        removeAction(action);
    }
    Element& element = elementFor(target, paused);
    // An entry already listed for this target, even one marked but not yet purged, is reused, so
    // the action is retained only once. It becomes fresh only when added mid-frame.
    if (Running* running = findRunning(element, action)) {
        running->removed = false;
        running->fresh = m_updating;
    } else {
        action->retain();
        element.actions.push_back({action, false, m_updating});
    }
    // Called on every path, so re-adding an action always resets its progress.
    action->startWithTarget(target);
}

void CCActionManager::removeAction(CCAction* action)
{
    if (action == nullptr) {
        return;
    }
    if (Element* element = findElement(action->getOriginalTarget())) {
        // A marked entry is skipped so that stop is not called twice.
        if (Running* running = findRunning(*element, action); running && !running->removed) {
            stopRunning(*running);
            purgeRemoved();
        }
    }
}

void CCActionManager::removeActionByTag(int tag, CCNode* target)
{
    Element* element = findElement(target);
    if (element == nullptr) {
        return;
    }
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Running& running = element->actions[i];
        if (!running.removed && running.action->getTag() == tag) {
            stopRunning(running);
            // Only the first live action with the tag is stopped.
            break;
        }
    }
    // Does nothing during a frame; the purge then happens at the end of update.
    purgeRemoved();
}

void CCActionManager::removeAllActionsFromTarget(CCNode* target)
{
    Element* element = findElement(target);
    if (element == nullptr) {
        return;
    }
    // By index: stopping one action may start or stop others.
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (!element->actions[i].removed) {
            stopRunning(element->actions[i]);
        }
    }
    purgeRemoved();
}

void CCActionManager::forgetTarget(CCNode* target)
{
    Element* element = findElement(target);
    if (element == nullptr) {
        return;
    }
    // detachFromTarget is used instead of stop so that no action code touches the dying node.
    for (Running& running : element->actions) {
        if (!running.removed) {
            running.removed = true;
            running.action->detachFromTarget();
        }
    }
    element->removed = true;
    // Erased at once, so findElement no longer sees the element, and a new node at the same
    // address gets a fresh element from elementFor.
    m_byTarget.erase(target);
    purgeRemoved();
}

void CCActionManager::stopRunning(Running& running)
{
    // The entry is marked before stop runs, so calls made from inside stop already see it as
    // removed.
    running.removed = true;
    running.action->stop();
}

// --- queries and pausing ---------------------------------------------------------------------

CCAction* CCActionManager::getActionByTag(int tag, CCNode* target) const
{
    if (const Element* element = findElement(target)) {
        for (const Running& running : element->actions) {
            if (!running.removed && running.action->getTag() == tag) {
                return running.action;
            }
        }
    }
    return nullptr;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCNode* target) const
{
    const Element* element = findElement(target);
    if (element == nullptr) {
        return 0;
    }
    // Marked entries are not counted, even though they stay in the list until the purge.
    return static_cast<unsigned int>(std::count_if(element->actions.begin(), element->actions.end(),
                                                   [](const Running& running) { return !running.removed; }));
}

void CCActionManager::pauseTarget(CCNode* target)
{
    if (Element* element = findElement(target)) {
        // Only a target that already has an element can be paused. The flag goes away when the
        // element is purged after its last action.
        element->paused = true;
    }
}

void CCActionManager::resumeTarget(CCNode* target)
{
    if (Element* element = findElement(target)) {
        element->paused = false;
    }
}

bool CCActionManager::isTargetPaused(CCNode* target) const
{
    const Element* element = findElement(target);
    return element != nullptr && element->paused;
}

CCActionManager::Element* CCActionManager::findElement(const CCNode* target) const
{
    const auto found = m_byTarget.find(target);
    return found == m_byTarget.end() ? nullptr : found->second;
}

CCActionManager::Element& CCActionManager::elementFor(CCNode* target, bool paused)
{
    // Targets are not owned: a node that starts an action from its own destructor would
    // have it stepped after it died.
    VQ_ENGINE_ASSERT(target->retainCount() > 0, "running an action on a node that is being destroyed");
    // An existing element keeps its own pause state, and `paused` is ignored for it.
    if (Element* existing = findElement(target)) {
        return *existing;
    }
    // The unique_ptr keeps each Element at a fixed address when m_elements grows, which the map
    // and the stepping loops depend on.
    m_elements.push_back(std::make_unique<Element>(Element{target, paused, false, {}}));
    Element* element = m_elements.back().get();
    m_byTarget[target] = element;
    return *element;
}

CCActionManager::Running* CCActionManager::findRunning(Element& element, const CCAction* action)
{
    for (Running& running : element.actions) {
        if (running.action == action) {
            return &running;
        }
    }
    return nullptr;
}

// --- the frame -------------------------------------------------------------------------------

void CCActionManager::update(float dt)
{
    // While this is set, removals defer purging and new actions are added as fresh.
    m_updating = true;
    // Elements live on the heap and are only marked during the frame, so indexes and
    // element pointers stay valid while actions run.
    for (size_t i = 0; i < m_elements.size(); ++i) {
        Element* element = m_elements[i].get();
        if (!element->removed && !element->paused) {
            stepElement(*element, dt);
        }
    }
    m_updating = false;
    purgeRemoved();
}

void CCActionManager::stepElement(Element& element, float dt)
{
    // The size is re-read on every pass, and the loop ends as soon as a step marks the element
    // removed, for example through forgetTarget.
    for (size_t i = 0; i < element.actions.size() && !element.removed; ++i) {
        CCAction* action = element.actions[i].action;
        // Fresh actions were started during this frame and get their first step in the next frame.
        if (element.actions[i].removed || element.actions[i].fresh) {
            continue;
        }
        action->step(dt);
        // Re-read by index: the step may have added actions to this element.
        Running& running = element.actions[i];
        // A finished action is stopped right after its final step, so it is marked and released at
        // the purge that ends this frame.
        if (!running.removed && !element.removed && action->isDone()) {
            stopRunning(running);
        }
    }
}

void CCActionManager::purgeRemoved()
{
    // The purge is postponed during a frame and runs again at the end of update.
    if (m_updating) {
        return;
    }
    for (const std::unique_ptr<Element>& element : m_elements) {
        std::erase_if(element->actions, [](Running& running) {
            // The fresh flag is cleared on every surviving entry, so actions added during the
            // frame just ended run from the next frame.
            running.fresh = false;
            if (running.removed) {
                running.action->release();
            }
            return running.removed;
        });
    }
    std::erase_if(m_elements, [this](const std::unique_ptr<Element>& element) {
        // An element goes when it is marked or has no actions left, and its pause flag goes with
        // it.
        if (!element->removed && !element->actions.empty()) {
            return false;
        }
        const auto found = m_byTarget.find(element->target);
        // The map entry is only removed if it still points at this element, because forgetTarget
        // may already have let a new element take the same address.
        if (found != m_byTarget.end() && found->second == element.get()) {
            m_byTarget.erase(found);
        }
        return true;
    });
}
