// CCActionManager: steps the running actions of every node once per frame (the
// scheduler calls its update first of all). Actions are retained while they run;
// target nodes are not: a node removes its actions when it is destroyed, so an action
// never touches a dead node.
#pragma once

#include "base/CCObject.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CCAction;
class CCNode;

class CCActionManager : public CCObject {
public:
    CCActionManager() = default;
    ~CCActionManager() override;

    // Starts `action` on `target` from its beginning. An action already running on the
    // target restarts; one running on another node moves here. `paused` applies when
    // the target has no running action yet.
    void addAction(CCAction* action, CCNode* target, bool paused);
    void removeAction(CCAction* action);
    void removeActionByTag(int tag, CCNode* target);
    // Stops every action of the target.
    void removeAllActionsFromTarget(CCNode* target);
    // Forgets the target's actions without calling them: for a target being destroyed.
    void forgetTarget(CCNode* target);

    CCAction* getActionByTag(int tag, CCNode* target) const;
    unsigned int numberOfRunningActionsInTarget(CCNode* target) const;

    // Pausing keeps each action's progress; resuming continues from there.
    void pauseTarget(CCNode* target);
    void resumeTarget(CCNode* target);
    bool isTargetPaused(CCNode* target) const;

    void update(float dt) override;

private:
    struct Running {
        CCAction* action;
        bool removed;
        // Started during the frame being stepped: waits for the next frame.
        bool fresh;
    };

    struct Element {
        CCNode* target;
        bool paused;
        bool removed;
        std::vector<Running> actions;
    };

    Element* findElement(const CCNode* target) const;
    Element& elementFor(CCNode* target, bool paused);
    Running* findRunning(Element& element, const CCAction* action);
    void stopRunning(Running& running);
    void stepElement(Element& element, float dt);
    void purgeRemoved();
    void releaseActions(Element& element);

    std::vector<std::unique_ptr<Element>> m_elements;
    std::unordered_map<const CCNode*, Element*> m_byTarget;
    bool m_updating = false;
};
