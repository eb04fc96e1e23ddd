// CCNode: the element of the scene tree. A node has a placement in its parent (position,
// anchor point, content size, rotation, scale, an optional additional transform),
// children ordered by z-order and order of arrival, an enter/exit life cycle, scheduled
// callbacks and running actions. Nodes reach the scheduler and action manager of the
// director that was current when they were made.
#pragma once

#include "base/CCAffineTransform.h"
#include "base/CCArray.h"
#include "base/CCGeometry.h"
#include "base/CCObject.h"
#include "director/CCScheduler.h"

class CCAction;
class CCActionManager;
class CCGLProgram;
class CCTouch;

// Tag of a node or action that was given none.
constexpr int kCCNodeTagInvalid = -1;

class CCNode : public CCObject {
public:
    CCNode();
    ~CCNode() override;

    static CCNode* create();
    virtual bool init();

    // --- children -------------------------------------------------------------------
    // A child added without a z-order keeps the one it already has; its tag likewise.
    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    // Cleaning up stops the child's actions and schedules, and those of its subtree.
    virtual void removeChild(CCNode* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    // Moves the child behind the others of its new z-order.
    virtual void reorderChild(CCNode* child, int zOrder);
    // Orders the children by the virtual z-order getter, equal ones by arrival. Runs
    // before every visit, so it sees z-orders that a subclass answers differently.
    virtual void sortAllChildren();

    CCNode* getChildByTag(int tag) const;
    // Never null (an empty array when the node has no children).
    CCArray* getChildren() const { return m_pChildren; }
    unsigned int getChildrenCount() const { return m_pChildren->count(); }
    virtual CCNode* getParent() const { return m_pParent; }
    // Called by addChild and removeChild; does not change the parent's children.
    virtual void setParent(CCNode* parent) { m_pParent = parent; }

    // --- identity and ordering ------------------------------------------------------
    virtual void setZOrder(int zOrder);
    virtual int getZOrder() const { return m_nZOrder; }
    virtual void setTag(int tag) { m_nTag = tag; }
    virtual int getTag() const { return m_nTag; }
    // Sequence number of the last addition or reorder: breaks z-order ties.
    unsigned int getOrderOfArrival() const { return m_uOrderOfArrival; }

    // --- placement ------------------------------------------------------------------
    virtual void setPosition(const CCPoint& position);
    void setPosition(float x, float y) { setPosition(CCPoint(x, y)); }
    virtual const CCPoint& getPosition() const { return m_obPosition; }
    float getPositionX() const { return m_obPosition.x; }
    float getPositionY() const { return m_obPosition.y; }
    void setPositionX(float x) { setPosition(CCPoint(x, m_obPosition.y)); }
    void setPositionY(float y) { setPosition(CCPoint(m_obPosition.x, y)); }
    // Anchor as a fraction of the content size: (0,0) lower left, (1,1) upper right.
    virtual void setAnchorPoint(const CCPoint& anchorPoint);
    virtual const CCPoint& getAnchorPoint() const { return m_obAnchorPoint; }
    // The anchor point in the node's own coordinates.
    const CCPoint& getAnchorPointInPoints() const { return m_obAnchorPointInPoints; }
    // When set, the position places the node's lower left corner, not its anchor.
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_bIgnoreAnchorPointForPosition; }
    virtual void setContentSize(const CCSize& contentSize);
    virtual const CCSize& getContentSize() const { return m_obContentSize; }
    // Degrees; positive turns clockwise.
    virtual void setRotation(float degrees);
    virtual float getRotation() const { return m_fRotation; }
    virtual void setScale(float scale);
    // The x scale (the classic single-scale reading).
    virtual float getScale() const { return m_fScaleX; }
    virtual void setScaleX(float scaleX);
    virtual float getScaleX() const { return m_fScaleX; }
    virtual void setScaleY(float scaleY);
    virtual float getScaleY() const { return m_fScaleY; }
    // A placement applied after the node's own, in its parent's coordinates.
    void setAdditionalTransform(const CCAffineTransform& transform);

    virtual void setVisible(bool visible) { m_bVisible = visible; }
    virtual bool isVisible() const { return m_bVisible; }

    // --- transforms and conversions -------------------------------------------------
    virtual CCAffineTransform nodeToParentTransform();
    virtual CCAffineTransform parentToNodeTransform();
    CCAffineTransform nodeToWorldTransform();
    CCAffineTransform worldToNodeTransform();
    CCPoint convertToNodeSpace(const CCPoint& worldPoint);
    CCPoint convertToWorldSpace(const CCPoint& nodePoint);
    // The same, with node coordinates measured from the anchor point.
    CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint);
    CCPoint convertToWorldSpaceAR(const CCPoint& nodePoint);
    CCPoint convertTouchToNodeSpace(CCTouch* touch);
    // The content rectangle in the parent's coordinates.
    CCRect boundingBox();

    // --- user data ------------------------------------------------------------------
    // Retained while set.
    virtual void setUserObject(CCObject* userObject);
    virtual CCObject* getUserObject() const { return m_pUserObject; }
    // Not owned.
    virtual void setUserData(void* userData) { m_pUserData = userData; }
    virtual void* getUserData() const { return m_pUserData; }
    // The program the node draws with (retained while set); null draws with the
    // built-in one of its kind.
    virtual void setShaderProgram(CCGLProgram* program);
    virtual CCGLProgram* getShaderProgram() const { return m_pShaderProgram; }

    // --- life cycle -----------------------------------------------------------------
    bool isRunning() const { return m_bRunning; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the node's actions and scheduled callbacks, and those of its subtree.
    virtual void cleanup();

    // --- drawing --------------------------------------------------------------------
    // Draws the node's own content in its coordinates; a plain node draws nothing.
    virtual void draw() {}
    // Draws the subtree: children below z-order 0, the node, then the rest, inside the
    // node's transform. Re-entrant (a visit may run inside another visit).
    virtual void visit();
    // Multiplies the node's transform onto the current model-view matrix.
    void transform();

    // --- scheduling -----------------------------------------------------------------
    // Per-frame time step in seconds; called when the node is scheduled for updates.
    void update(float) override {}
    CCScheduler* getScheduler() const { return m_pScheduler; }
    void scheduleUpdate();
    // Lower priorities run first each frame.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Calls `selector` every `interval` seconds (0 = every frame), `repeat` + 1 times
    // (kCCRepeatForever for ever), the first time after `delay` seconds when that is
    // positive. Scheduling the same selector again only updates its interval.
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    // A node's callbacks and actions are paused while it is not running.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- actions --------------------------------------------------------------------
    CCActionManager* getActionManager() const { return m_pActionManager; }
    // Starts `action` on this node (from its beginning, also when it ran before);
    // returns it.
    CCAction* runAction(CCAction* action);
    void stopAllActions();
    void stopAction(CCAction* action);
    void stopActionByTag(int tag);
    CCAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions();

protected:
    // Marks the cached transforms stale; every placement setter calls it.
    void setTransformDirty();

private:
    bool canAdopt(const CCNode* child) const;
    void detachChild(CCNode* child, bool cleanup);
    void updateAnchorPointInPoints();
    // Calls `call` on each present child, over a copy of the list, so that calls which
    // change the tree neither skip nor repeat a child; children removed meanwhile are
    // left out.
    template <typename Call>
    void forEachChild(Call call);
    // Visits children from `index` on while their z-order is below 0 (or all of the
    // rest when `onlyBelowZero` is false); returns where it stopped.
    unsigned int visitChildren(unsigned int index, bool onlyBelowZero);
    bool isSortedByZOrder() const;

    CCPoint m_obPosition;
    CCPoint m_obAnchorPoint;
    CCPoint m_obAnchorPointInPoints;
    CCSize m_obContentSize;
    float m_fRotation = 0.0f;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    bool m_bIgnoreAnchorPointForPosition = false;
    bool m_bVisible = true;
    bool m_bRunning = false;

    CCAffineTransform m_sTransform;
    CCAffineTransform m_sInverse;
    CCAffineTransform m_sAdditionalTransform;
    bool m_bUseAdditionalTransform = false;
    bool m_bTransformDirty = true;
    bool m_bInverseDirty = true;

    int m_nZOrder = 0;
    int m_nTag = kCCNodeTagInvalid;
    unsigned int m_uOrderOfArrival = 0;
    CCNode* m_pParent = nullptr;
    CCArray* m_pChildren;

    CCObject* m_pUserObject = nullptr;
    void* m_pUserData = nullptr;
    CCGLProgram* m_pShaderProgram = nullptr;

    CCScheduler* m_pScheduler = nullptr;
    CCActionManager* m_pActionManager = nullptr;
};
