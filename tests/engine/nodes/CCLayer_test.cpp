/*
 * Checks how a layer sizes itself and when its touch, keypad and accelerometer switches reach the
 * director's dispatchers. CountingLayer counts every touch-begin callback, whichever touch mode
 * delivers it, and every back-key press. The fixture's touch() and back() helpers push one event
 * through the director's touch and keypad dispatchers. A switch set before onEnter registers
 * nothing; onEnter registers what is switched on, onExit removes it, and a switch changed while
 * running takes effect at once.
 */
#include "director/CCDirector.h"
#include "dispatch/CCAccelerometer.h"
#include "dispatch/CCKeypadDispatcher.h"
#include "dispatch/CCTouch.h"
#include "dispatch/CCTouchDispatcher.h"
#include "nodes/CCLayer.h"
#include "nodes/CCScene.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

namespace {

class CountingLayer : public CCLayer {
public:
    int touchesBegan = 0;
    int backKeys = 0;

    // In one-by-one mode this is the callback that counts; returning true claims the touch for
    // this layer.
    bool ccTouchBegan(CCTouch*, CCEvent*) override
    {
        ++touchesBegan;
        return true;
    }
    // The all-at-once callback feeds the same counter, so a test sees one count per touch
    // whichever mode is registered.
    void ccTouchesBegan(const CCTouchList&, CCEvent*) override { ++touchesBegan; }
    void keyBackClicked() override { ++backKeys; }
};

class LayerTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        // The fixture owns this reference and drops it in TearDown. The layer is never added to a
        // scene, so it runs only between the test's own onEnter and onExit calls.
        layer = new CountingLayer();
        layer->init();
    }
    void TearDown() override
    {
        layer->release();
        CleanRunTest::TearDown();
    }

    // Sends one complete touch with id 0 at (10,10). Begin and end both go through, so no touch
    // stays open into the next call, and the helper's own reference is released afterwards.
    void touch()
    {
        CCTouch* t = new CCTouch();
        t->setTouchInfo(0, 10, 10);
        CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
        dispatcher->touchesBegan({t}, nullptr);
        dispatcher->touchesEnded({t}, nullptr);
        t->release();
    }
    static void back() { CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked); }

    CountingLayer* layer = nullptr;
};

TEST_F(LayerTest, FillsTheWindowAndIsPlacedByItsCorner)
{
    EXPECT_EQ(layer->getContentSize(), CCDirector::sharedDirector()->getWinSize());
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    CCScene* scene = CCScene::create();
    EXPECT_EQ(scene->getContentSize(), CCSize(1136, 640));
}

TEST_F(LayerTest, SwitchesSetBeforeRunningTakeEffectOnlyWhileRunning)
{
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    layer->setAccelerometerEnabled(true);
    touch();
    back();
    // Nothing is registered yet, so both counters stay at zero even though the switches are on.
    EXPECT_EQ(layer->touchesBegan, 0);
    EXPECT_EQ(layer->backKeys, 0);

    layer->onEnter();
    touch();
    back();
    EXPECT_EQ(layer->touchesBegan, 1);
    EXPECT_EQ(layer->backKeys, 1);
    EXPECT_EQ(CCDirector::sharedDirector()->getAccelerometer()->getDelegate(), layer);

    layer->onExit();
    touch();
    back();
    EXPECT_EQ(layer->touchesBegan, 1);
    EXPECT_EQ(layer->backKeys, 1);
    EXPECT_EQ(CCDirector::sharedDirector()->getAccelerometer()->getDelegate(), nullptr);
}

TEST_F(LayerTest, SwitchesChangedWhileRunningApplyAtOnce)
{
    layer->onEnter();
    layer->setTouchEnabled(true);
    // Each of the three touches lands exactly once. The first arrives through ccTouchesBegan, the
    // second through ccTouchBegan after the mode change, and the third after the priority change
    // re-registers the layer. A count above 3 would show a double registration.
    touch();
    layer->setTouchMode(kCCTouchesOneByOne);
    touch();
    layer->setTouchPriority(-3);
    touch();
    EXPECT_EQ(layer->touchesBegan, 3) << "standard, then targeted, then re-registered with a priority";
    // Switching off while running unregisters at once, so this touch is not counted.
    layer->setTouchEnabled(false);
    touch();
    EXPECT_EQ(layer->touchesBegan, 3);
    layer->setKeypadEnabled(true);
    back();
    // Only the back press between enabling and disabling reaches the layer.
    layer->setKeypadEnabled(false);
    back();
    EXPECT_EQ(layer->backKeys, 1);
    layer->onExit();
}

} // namespace
