/*
 * Turns single touches into menu-item presses. The menu registers as a targeted touch delegate,
 * and ccTouchBegan claims a touch only when it lands on an item. ccTouchMoved, ccTouchEnded and
 * ccTouchCancelled then follow that touch, while m_selectedItem, retained through setSelectedItem,
 * holds the item under it. m_trackingTouch stops a second touch from starting while one is under
 * way; onExit and the end of a touch reset both fields.
 */
#include "menus/CCMenu.h"

#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "dispatch/CCTouch.h"
#include "dispatch/CCTouchDispatcher.h"
#include "menus/CCMenuItem.h"

CCMenu::CCMenu() = default;

CCMenu::~CCMenu()
{
    releaseHeld(m_selectedItem);
}

CCMenu* CCMenu::create(bool swallowsTouches)
{
    return createWithArray(nullptr, swallowsTouches);
}

CCMenu* CCMenu::createWithArray(CCArray* items, bool swallowsTouches)
{
    auto* menu = new CCMenu();
    if (!menu->initWithArray(items, swallowsTouches)) {
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool CCMenu::init()
{
    return initWithArray(nullptr, true);
}

bool CCMenu::initWithArray(CCArray* items, bool swallowsTouches)
{
    if (!CCLayer::init()) {
        return false;
    }
    m_swallowsTouches = swallowsTouches;
    // One touch at a time, so each ccTouch* call below concerns the touch the menu claimed.
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    ignoreAnchorPointForPosition(true);
    if (items) {
        for (CCObject* object : *items) {
            // Objects that are not menu items are skipped.
            if (auto* item = dynamic_cast<CCMenuItem*>(object)) {
                addChild(item);
            }
        }
    }
    return true;
}

void CCMenu::registerWithTouchDispatcher()
{
    // The touch priority in effect at registration is the one the dispatcher gets.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(),
                                                                            m_swallowsTouches);
}

void CCMenu::onExit()
{
    // A menu leaving the tree in the middle of a touch unselects its item and drops its reference
    // to it.
    if (m_trackingTouch && m_selectedItem) {
        m_selectedItem->unselected();
    }
    m_trackingTouch = false;
    setSelectedItem(nullptr);
    CCLayer::onExit();
}

bool CCMenu::ccTouchBegan(CCTouch* touch, CCEvent*)
{
    // Returning false leaves the touch to delegates behind the menu; a hidden ancestor makes the
    // whole menu ignore touches.
    if (m_trackingTouch || !isShownInTree()) {
        return false;
    }
    CCMenuItem* item = itemForTouch(touch);
    if (!item) {
        return false;
    }
    m_trackingTouch = true;
    setSelectedItem(item);
    item->selected();
    return true;
}

void CCMenu::ccTouchMoved(CCTouch* touch, CCEvent*)
{
    CCMenuItem* item = itemForTouch(touch);
    // Moving within the same item, or across empty space with nothing selected, changes nothing.
    if (item == m_selectedItem) {
        return;
    }
    if (m_selectedItem) {
        m_selectedItem->unselected();
    }
    setSelectedItem(item);
    // Moving onto empty space leaves nothing selected, and moving back onto an item selects it
    // again.
    if (item) {
        item->selected();
    }
}

void CCMenu::ccTouchEnded(CCTouch* touch, CCEvent*)
{
    CCMenuItem* item = m_selectedItem;
    // The retained reference moves to `item` without a release; the final release gives it back
    // after the handler has run.
    m_selectedItem = nullptr;
    m_trackingTouch = false;
    if (!item) {
        return;
    }
    // A touch lifted off the item (with no move reported on the way) only releases it.
    const bool liftedOnItem = itemForTouch(touch) == item;
    // The handler may replace the scene and so destroy this menu: only the item,
    // held here, is touched after it starts.
    item->unselected();
    if (liftedOnItem) {
        item->activate();
    }
    item->release();
}

void CCMenu::ccTouchCancelled(CCTouch*, CCEvent*)
{
    if (m_selectedItem) {
        m_selectedItem->unselected();
    }
    setSelectedItem(nullptr);
    m_trackingTouch = false;
}

bool CCMenu::isShownInTree() const
{
    for (const CCNode* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

CCMenuItem* CCMenu::itemForTouch(CCTouch* touch)
{
    const CCPoint location = touch->getLocation();
    sortAllChildren();
    CCArray* children = getChildren();
    // Children are sorted and walked from last to first, so where items overlap, the one drawn on
    // top wins.
    for (unsigned int i = children->count(); i-- > 0;) {
        auto* item = dynamic_cast<CCMenuItem*>(children->objectAtIndex(i));
        if (!item || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        const CCPoint local = item->convertToNodeSpace(location);
        const CCSize& size = item->getContentSize();
        // The hit test uses the item's content rectangle in the item's own space, after the touch
        // is converted into it.
        if (CCRect(0.0f, 0.0f, size.width, size.height).containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

void CCMenu::setSelectedItem(CCMenuItem* item)
{
    assignRetained(m_selectedItem, item);
}
