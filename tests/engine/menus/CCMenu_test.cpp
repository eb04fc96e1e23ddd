/*
 * Drives menus and sprite menu items through the director's touch dispatcher. A fixture keeps one
 * retained scene and builds menus, each holding a recording item at a known place and priority. It
 * sends single-finger touch phases given in GL coordinates. The recording item logs selected,
 * unselected and activate before deferring to the base class, and a click target counts handler
 * calls. The tests check gestures, image switching, disabled and hidden menus, swallowing and
 * priority between menus, a handler that destroys its own menu, leaving the tree mid-touch and
 * replacing an item's images.
 */
#include "base/CCAutoreleasePool.h"
#include "director/CCDirector.h"
#include "dispatch/CCTouch.h"
#include "dispatch/CCTouchDispatcher.h"
#include "menus/CCMenu.h"
#include "menus/CCMenuItemSprite.h"
#include "nodes/CCScene.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// An image of a given size; any node will do for an item.
CCNode* image(float width, float height)
{
    CCNode* node = CCNode::create();
    node->setContentSize(CCSize(width, height));
    return node;
}

// Records the order in which the menu drives it.
class RecordingItem : public CCMenuItemSprite {
public:
    explicit RecordingItem(Events& events) : m_events(events) {}
    // Each override records first and then calls the base, so the journal shows the order in which
    // the menu drives the item.
    void selected() override { m_events.push_back("selected"); CCMenuItemSprite::selected(); }
    void unselected() override { m_events.push_back("unselected"); CCMenuItemSprite::unselected(); }
    void activate() override { m_events.push_back("activate"); CCMenuItemSprite::activate(); }

private:
    // Held by reference, so the events vector must outlive the item.
    Events& m_events;
};

class ClickTarget : public CCObject {
public:
    void onClick(CCObject*)
    {
        ++clicks;
        // Runs after the click is counted, so a test can act from inside the handler.
        if (onClickAction) {
            onClickAction();
        }
    }
    int clicks = 0;
    std::function<void()> onClickAction;
};

class MenuTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        // The scene is retained so that removing its children or draining the pool never frees it.
        // TearDown exits it if it is still running, then releases it.
        scene = CCScene::create();
        scene->retain();
    }
    void TearDown() override
    {
        if (scene->isRunning()) {
            scene->onExit();
        }
        scene->release();
        CleanRunTest::TearDown();
    }

    // A running menu holding one 100x50 item centred on (200,100).
    RecordingItem* addMenuWithItem(Events& events, bool swallows = true, int priority = 0, CCNode* parent = nullptr)
    {
        auto* item = new RecordingItem(events);
        // All three images are 100 by 50, so an item at (200, 100) covers x 150 to 250 and y 75 to
        // 125. The menu sits at the origin, so item coordinates and GL coordinates agree.
        item->initWithNormalSprite(image(100, 50), image(100, 50), image(100, 50), &target,
                                   menu_selector(ClickTarget::onClick));
        item->autorelease();
        item->setPosition(CCPoint(200, 100));
        CCMenu* menu = CCMenu::create(swallows);
        menu->setPosition(CCPointZero);
        menu->setTouchPriority(priority);
        menu->addChild(item, 0);
        (parent ? parent : scene)->addChild(menu);
        // Only the first call enters the scene; later menus are added to it while it is running.
        if (!scene->isRunning()) {
            scene->onEnter();
        }
        return item;
    }

    // Sends one touch phase at a GL point.
    void touch(const char* phase, float x, float y)
    {
        // Test points are given in GL coordinates but the touch stores view coordinates, so the
        // point is converted first.
        const CCPoint view = CCDirector::sharedDirector()->convertToUI(CCPoint(x, y));
        finger.setTouchInfo(0, view.x, view.y);
        CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
        const CCTouchList touches{&finger};
        const std::string name = phase;
        if (name == "began") {
            dispatcher->touchesBegan(touches, nullptr);
        } else if (name == "moved") {
            dispatcher->touchesMoved(touches, nullptr);
        } else if (name == "ended") {
            dispatcher->touchesEnded(touches, nullptr);
        } else {
            // Any phase name other than began, moved or ended counts as a cancel.
            dispatcher->touchesCancelled(touches, nullptr);
        }
    }

    CCScene* scene = nullptr;
    ClickTarget target;
    CCTouch finger;
};

struct GestureCase {
    const char* name;
    std::vector<std::tuple<const char*, float, float>> steps;
    Events expected;
    int clicks;
};

TEST_F(MenuTest, TouchesSelectUnselectAndActivateItems)
{
    // The edge counts as inside: (250, 125) hits the item, but (251, 100) does not. Sliding off
    // unselects the item. The item activates only if the touch ends on it, and activation comes
    // after unselection.
    const GestureCase cases[] = {
        {"tap", {{"began", 200, 100}, {"ended", 200, 100}}, {"selected", "unselected", "activate"}, 1},
        {"tap on the edge", {{"began", 250, 125}, {"ended", 250, 125}}, {"selected", "unselected", "activate"}, 1},
        {"slide off", {{"began", 200, 100}, {"moved", 400, 100}, {"ended", 400, 100}}, {"selected", "unselected"}, 0},
        {"slide off and back",
         {{"began", 200, 100}, {"moved", 400, 100}, {"moved", 210, 90}, {"ended", 210, 90}},
         {"selected", "unselected", "selected", "unselected", "activate"},
         1},
        {"lifted off without a move", {{"began", 200, 100}, {"ended", 400, 100}}, {"selected", "unselected"}, 0},
        {"cancelled", {{"began", 200, 100}, {"cancelled", 200, 100}}, {"selected", "unselected"}, 0},
        {"outside", {{"began", 251, 100}, {"ended", 200, 100}}, {}, 0},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Events events;
        RecordingItem* item = addMenuWithItem(events);
        // Each case gets a fresh menu and a zeroed click count, and the scene is emptied
        // afterwards.
        target.clicks = 0;
        for (const auto& [phase, x, y] : c.steps) {
            touch(phase, x, y);
        }
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(target.clicks, c.clicks);
        // Every gesture must leave the item unselected.
        EXPECT_FALSE(item->isSelected());
        scene->removeAllChildren();
    }
}

TEST_F(MenuTest, TheSelectedImageShowsWhilePressed)
{
    Events events;
    RecordingItem* item = addMenuWithItem(events);
    touch("began", 200, 100);
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    touch("ended", 200, 100);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
}

TEST_F(MenuTest, DisabledItemsAndHiddenMenusTakeNoTouch)
{
    Events events;
    RecordingItem* item = addMenuWithItem(events);
    // Disabling shows the disabled image, and neither touches nor a direct activate call reach the
    // handler.
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    touch("began", 200, 100);
    touch("ended", 200, 100);
    item->activate();
    EXPECT_EQ(target.clicks, 0);

    Events hiddenEvents;
    CCNode* uiRoot = CCNode::create();
    scene->addChild(uiRoot);
    addMenuWithItem(hiddenEvents, true, 0, uiRoot);
    // Hiding an ancestor makes the menu beneath it ignore touches, even though the menu itself
    // stays visible.
    uiRoot->setVisible(false);
    touch("began", 200, 100);
    touch("ended", 200, 100);
    EXPECT_TRUE(hiddenEvents.empty());
}

TEST_F(MenuTest, SwallowingMenusKeepTouchesFromMenusBehind)
{
    for (const bool swallows : {true, false}) {
        Events front;
        Events back;
        // The front menu at -10 is asked first. When it swallows, the back menu at 0 never sees
        // the touch; otherwise both select their items.
        addMenuWithItem(front, swallows, -10);
        addMenuWithItem(back, true, 0);
        touch("began", 200, 100);
        EXPECT_EQ(front, Events{"selected"});
        EXPECT_EQ(back.empty(), swallows);
        // Cancelling resets both items before the scene is cleared for the next round.
        touch("cancelled", 200, 100);
        scene->removeAllChildren();
    }
}

TEST_F(MenuTest, PriorityMayBeSetBeforeOrAfterEnteringTheTree)
{
    Events first;
    Events second;
    // Both menus swallow at priority 0, so the one added first takes the touch.
    addMenuWithItem(first, true, 0);
    RecordingItem* late = addMenuWithItem(second, true, 0);
    touch("began", 200, 100);
    touch("cancelled", 200, 100);
    EXPECT_EQ(first, (Events{"selected", "unselected"})) << "equal priorities go in registration order";
    EXPECT_TRUE(second.empty());

    // Changing the priority of a menu already in the running tree reorders it at once, so at -5 it
    // now comes first.
    static_cast<CCMenu*>(late->getParent())->setTouchPriority(-5);
    touch("began", 200, 100);
    EXPECT_EQ(second, Events{"selected"});
    touch("cancelled", 200, 100);
}

TEST_F(MenuTest, AHandlerMayDestroyTheMenuThatCalledIt)
{
    Events events;
    addMenuWithItem(events);
    // Only the scene holds the menu now, so the handler's removal destroys it.
    CCPoolManager::sharedPoolManager()->finalize();
    // The handler empties the scene while the menu is still handling the end of the touch. The
    // click still counts once, and a later touch reaches nothing.
    target.onClickAction = [this] { scene->removeAllChildren(); };
    touch("began", 200, 100);
    touch("ended", 200, 100);
    EXPECT_EQ(target.clicks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    touch("began", 200, 100);
    EXPECT_EQ(target.clicks, 1);
}

TEST_F(MenuTest, LeavingTheTreeMidTouchUnselects)
{
    Events events;
    RecordingItem* item = addMenuWithItem(events);
    // Retained so the item survives removal and can be checked afterwards. Removing the menu
    // mid-touch must unselect the item.
    item->retain();
    touch("began", 200, 100);
    scene->removeAllChildren();
    EXPECT_EQ(events, (Events{"selected", "unselected"}));
    EXPECT_FALSE(item->isSelected());
    item->release();
}

using MenuItemSpriteTest = CleanRunTest;

TEST_F(MenuItemSpriteTest, ImagesCanBeReplacedOnALiveItem)
{
    ClickTarget first;
    ClickTarget second;
    CCNode* normal = image(100, 50);
    // With only a normal image, the size and anchor come from that image, and the image becomes
    // the item's child.
    CCMenuItemSprite* item = CCMenuItemSprite::create(normal, nullptr, nullptr, &first,
                                                      menu_selector(ClickTarget::onClick));
    item->retain();
    EXPECT_EQ(item->getContentSize(), CCSize(100, 50));
    EXPECT_EQ(item->getAnchorPoint(), CCPoint(0.5f, 0.5f));
    EXPECT_EQ(normal->getParent(), item);
    item->setEnabled(false);

    CCNode* bigger = image(40, 80);
    CCNode* pressed = image(40, 80);
    // Initialising again swaps the images and the target, and the size follows the new normal
    // image.
    item->initWithNormalSprite(bigger, pressed, normal, &second, menu_selector(ClickTarget::onClick));
    EXPECT_EQ(item->getContentSize(), CCSize(40, 80));
    EXPECT_EQ(item->getChildrenCount(), 3u);
    EXPECT_EQ(normal->getParent(), item) << "the old normal image lives on as the disabled one";
    EXPECT_FALSE(item->isEnabled()) << "a second initialisation keeps the enabled state";
    item->setEnabled(true);
    item->activate();
    EXPECT_EQ(first.clicks, 0);
    // activate reaches only the target given at the second initialisation.
    EXPECT_EQ(second.clicks, 1);

    // Replacing the normal image detaches the previous one and resizes the item to the new image.
    item->setNormalImage(image(10, 10));
    EXPECT_EQ(bigger->getParent(), nullptr);
    EXPECT_EQ(item->getContentSize(), CCSize(10, 10));
    item->release();
}

} // namespace
