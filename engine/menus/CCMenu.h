// CCMenu: a layer that turns touches into menu-item presses. A touch that goes down on
// an enabled, visible item selects it; moving off the item unselects it (moving onto
// another selects that one); lifting the touch over the item unselects and then
// activates it; a cancelled touch only unselects. A menu under a hidden ancestor takes
// no touches. The touch priority may be set before or after the menu enters the tree.
#pragma once

#include "nodes/CCLayer.h"

class CCArray;
class CCMenuItem;

class CCMenu : public CCLayer {
public:
    CCMenu();
    ~CCMenu() override;

    // An empty menu; `swallowsTouches` keeps the touches it claims from delegates
    // behind it.
    static CCMenu* create(bool swallowsTouches = true);
    static CCMenu* createWithArray(CCArray* items, bool swallowsTouches = true);

    bool init() override;
    bool initWithArray(CCArray* items, bool swallowsTouches);

    bool isSwallowingTouches() const { return m_swallowsTouches; }
    // The item followed by the touch under way, or null.
    CCMenuItem* getSelectedItem() const { return m_selectedItem; }

    void registerWithTouchDispatcher() override;
    void onExit() override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

private:
    bool isShownInTree() const;
    // The topmost enabled, visible item under the touch, or null.
    CCMenuItem* itemForTouch(CCTouch* touch);
    // Follows `item` (retained) in place of the current one.
    void setSelectedItem(CCMenuItem* item);

    bool m_swallowsTouches = true;
    bool m_trackingTouch = false;
    CCMenuItem* m_selectedItem = nullptr;
};
