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
    CCArray* getChildren() const { return m_children; }
    unsigned int getChildrenCount() const { return m_children->count(); }
    virtual CCNode* getParent() const { return m_parent; }
    // True when `ancestor` stands somewhere above this node (not the node itself).
    bool isDescendantOf(const CCNode* ancestor) const;
    // Called by addChild and removeChild; does not change the parent's children.
    virtual void setParent(CCNode* parent) { m_parent = parent; }

    // --- identity and ordering ------------------------------------------------------
    virtual void setZOrder(int zOrder);
    virtual int getZOrder() const { return m_zOrder; }
    virtual void setTag(int tag) { m_tag = tag; }
    virtual int getTag() const { return m_tag; }
    // Sequence number of the last addition or reorder: breaks z-order ties.
    unsigned int getOrderOfArrival() const { return m_orderOfArrival; }

    // --- placement ------------------------------------------------------------------
    virtual void setPosition(const CCPoint& position);
    void setPosition(float x, float y) { setPosition(CCPoint(x, y)); }
    virtual const CCPoint& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(CCPoint(x, m_position.y)); }
    void setPositionY(float y) { setPosition(CCPoint(m_position.x, y)); }
    // Anchor as a fraction of the content size: (0,0) lower left, (1,1) upper right.
    virtual void setAnchorPoint(const CCPoint& anchorPoint);
    virtual const CCPoint& getAnchorPoint() const { return m_anchorPoint; }
    // The anchor point in the node's own coordinates.
    const CCPoint& getAnchorPointInPoints() const { return m_anchorPointInPoints; }
    // When set, the position places the node's lower left corner, not its anchor.
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    virtual void setContentSize(const CCSize& contentSize);
    virtual const CCSize& getContentSize() const { return m_contentSize; }
    // Degrees; positive turns clockwise.
    virtual void setRotation(float degrees);
    virtual float getRotation() const { return m_rotation; }
    virtual void setScale(float scale);
    // The x scale, which is the scale of a node scaled evenly.
    virtual float getScale() const { return m_scaleX; }
    virtual void setScaleX(float scaleX);
    virtual float getScaleX() const { return m_scaleX; }
    virtual void setScaleY(float scaleY);
    virtual float getScaleY() const { return m_scaleY; }
    // A placement applied after the node's own, in its parent's coordinates.
    void setAdditionalTransform(const CCAffineTransform& transform);

    virtual void setVisible(bool visible) { m_visible = visible; }
    virtual bool isVisible() const { return m_visible; }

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
    virtual CCObject* getUserObject() const { return m_userObject; }
    // Not owned.
    virtual void setUserData(void* userData) { m_userData = userData; }
    virtual void* getUserData() const { return m_userData; }
    // The program the node draws with (retained while set); null draws with the
    // built-in one of its kind.
    virtual void setShaderProgram(CCGLProgram* program);
    virtual CCGLProgram* getShaderProgram() const { return m_shaderProgram; }

    // --- life cycle -----------------------------------------------------------------
    bool isRunning() const { return m_running; }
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
    CCScheduler* getScheduler() const { return m_scheduler; }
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
    CCActionManager* getActionManager() const { return m_actionManager; }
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

    CCPoint m_position;
    CCPoint m_anchorPoint;
    CCPoint m_anchorPointInPoints;
    CCSize m_contentSize;
    float m_rotation = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    bool m_ignoreAnchorPointForPosition = false;
    bool m_visible = true;
    bool m_running = false;

    CCAffineTransform m_transform;
    CCAffineTransform m_inverse;
    CCAffineTransform m_additionalTransform;
    bool m_useAdditionalTransform = false;
    bool m_transformDirty = true;
    bool m_inverseDirty = true;

    int m_zOrder = 0;
    int m_tag = kCCNodeTagInvalid;
    unsigned int m_orderOfArrival = 0;
    CCNode* m_parent = nullptr;
    CCArray* m_children;

    CCObject* m_userObject = nullptr;
    void* m_userData = nullptr;
    CCGLProgram* m_shaderProgram = nullptr;

    CCScheduler* m_scheduler = nullptr;
    CCActionManager* m_actionManager = nullptr;
};
