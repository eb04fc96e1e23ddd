/*
 * Checks the touch dispatcher's ordering and ownership rules with delegates that journal every
 * callback. Targeted delegates are called in ascending priority, with ties in registration order.
 * A delegate that returns true from its began callback claims that touch and then receives its
 * moves and ends. A swallowing claim hides the touch from later targeted delegates and from the
 * standard delegates, which receive the remaining touches as one list. Registration changes made
 * inside a callback take effect from the next dispatch, while removed or destroyed delegates are
 * skipped at once.
 */
#include "dispatch/CCTouch.h"
#include "dispatch/CCTouchDispatcher.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A delegate that writes every event into a shared journal, claims touches as told
// and can run a hook when a touch begins.
class Delegate : public CCTouchDelegate {
public:
    Delegate(std::string name, std::vector<std::string>* journal, bool claims = true)
        : m_name(std::move(name)), m_journal(journal), m_claims(claims)
    {
    }

    // Returning m_claims tells the dispatcher whether this delegate takes the touch. The hook runs
    // first, so it can alter registrations mid-dispatch.
    bool ccTouchBegan(CCTouch*, CCEvent*) override
    {
        m_journal->push_back(m_name + " began");
        if (onBegan) {
            onBegan();
        }
        return m_claims;
    }
    void ccTouchMoved(CCTouch*, CCEvent*) override { m_journal->push_back(m_name + " moved"); }
    void ccTouchEnded(CCTouch*, CCEvent*) override { m_journal->push_back(m_name + " ended"); }
    void ccTouchCancelled(CCTouch*, CCEvent*) override { m_journal->push_back(m_name + " cancelled"); }
    // A standard delegate gets one call per phase with the whole list of unswallowed touches, so
    // the journal records the list size.
    void ccTouchesBegan(const CCTouchList& touches, CCEvent*) override
    {
        m_journal->push_back(m_name + " all began " + std::to_string(touches.size()));
    }

    std::function<void()> onBegan;

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
    bool m_claims;
};

class TouchDispatcherTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        // Creates two touches with ids 0 and 1, both at view point (10, 10); each is released in
        // TearDown.
        for (int id = 0; id < 2; ++id) {
            touches.push_back(new CCTouch());
            touches.back()->setTouchInfo(id, 10, 10);
        }
    }
    void TearDown() override
    {
        for (CCTouch* touch : touches) {
            touch->release();
        }
        CleanRunTest::TearDown();
    }

    // The fixture owns every delegate. Because delegates is declared after dispatcher, the
    // delegates are destroyed first, while the dispatcher still exists.
    Delegate* delegate(const std::string& name, bool claims = true)
    {
        delegates.push_back(std::make_unique<Delegate>(name, &journal, claims));
        return delegates.back().get();
    }
    // One touch through all four phases but the cancel.
    void tap()
    {
        const CCTouchList one{touches[0]};
        dispatcher.touchesBegan(one, nullptr);
        dispatcher.touchesMoved(one, nullptr);
        dispatcher.touchesEnded(one, nullptr);
    }

    CCTouchDispatcher dispatcher;
    std::vector<CCTouch*> touches;
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<Delegate>> delegates;
};

TEST_F(TouchDispatcherTest, LowerPrioritiesGoFirstAndEqualOnesInRegistrationOrder)
{
    // They are registered as 3, 0, -5, 0 and must be called as -5, then the two zeros in the order
    // they were added, then 3.
    dispatcher.addTargetedDelegate(delegate("late"), 3, false);
    dispatcher.addTargetedDelegate(delegate("first zero"), 0, false);
    dispatcher.addTargetedDelegate(delegate("menu"), -5, false);
    dispatcher.addTargetedDelegate(delegate("second zero"), 0, false);
    dispatcher.touchesBegan({touches[0]}, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"menu began", "first zero began", "second zero began",
                                                 "late began"}));
}

TEST_F(TouchDispatcherTest, ASwallowingClaimKeepsTheTouchAndARefusedBeginGetsNothingMore)
{
    // refuses returns false, so it gets no moves or ends even though it swallows. joystick claims
    // and swallows, so hidden at priority 1 and the standard layer never see the touch. selector
    // does not swallow and keeps receiving the touch alongside joystick.
    dispatcher.addTargetedDelegate(delegate("refuses", false), -1, true);
    dispatcher.addTargetedDelegate(delegate("selector"), 0, false);
    dispatcher.addTargetedDelegate(delegate("joystick"), 0, true);
    dispatcher.addTargetedDelegate(delegate("hidden"), 1, false);
    dispatcher.addStandardDelegate(delegate("layer"), 0);
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"refuses began", "selector began", "joystick began", "selector moved",
                                                 "joystick moved", "selector ended", "joystick ended"}));
}

TEST_F(TouchDispatcherTest, StandardDelegatesGetTheTouchesNobodySwallowed)
{
    Delegate* swallower = delegate("swallower");
    dispatcher.addTargetedDelegate(swallower, 0, true);
    dispatcher.addStandardDelegate(delegate("layer"), 0);
    // Each touch passes separately through the targeted delegates, which gives two began entries.
    // Both touches are swallowed, so the layer is not called.
    dispatcher.touchesBegan({touches[0], touches[1]}, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"swallower began", "swallower began"}));
    dispatcher.removeDelegate(swallower);
    journal.clear();
    dispatcher.touchesBegan({touches[0], touches[1]}, nullptr);
    // Without the swallower, both touches reach the layer in a single call carrying two touches.
    EXPECT_EQ(journal, std::vector<std::string>{"layer all began 2"});
}

TEST_F(TouchDispatcherTest, ChangesDuringADispatchTakeEffectAfterIt)
{
    Delegate* first = delegate("first");
    Delegate* second = delegate("second");
    Delegate* added = delegate("added");
    dispatcher.addTargetedDelegate(first, 0, false);
    dispatcher.addTargetedDelegate(second, 0, false);
    // Inside first's began, second is removed, a delegate is added at -10 and the hook is cleared.
    // second is skipped even in this dispatch, and added joins only from the next one.
    first->onBegan = [&] {
        dispatcher.removeDelegate(second);
        dispatcher.addTargetedDelegate(added, -10, false);
        first->onBegan = nullptr;
    };
    dispatcher.touchesBegan({touches[0]}, nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"first began"}) << "removed: no call even in this dispatch";
    journal.clear();
    dispatcher.touchesEnded({touches[0]}, nullptr);
    dispatcher.touchesBegan({touches[1]}, nullptr);
    // Only first claimed touch 0, so only first hears its end. The fresh touch reaches added
    // before first because -10 sorts ahead of 0, and second is gone.
    EXPECT_EQ(journal, (std::vector<std::string>{"first ended", "added began", "first began"}));
}

TEST_F(TouchDispatcherTest, ADeletedDelegateIsNeverCalled)
{
    dispatcher.addTargetedDelegate(delegate("killer"), 0, false);
    auto* doomed = new Delegate("doomed", &journal);
    dispatcher.addTargetedDelegate(doomed, 1, false);
    // doomed is captured by reference, so the null assignment sticks. The hook also runs on the
    // second dispatch, where deleting a null pointer does nothing.
    delegates[0]->onBegan = [&doomed] {
        delete doomed;
        doomed = nullptr;
    };
    dispatcher.touchesBegan({touches[0]}, nullptr);
    // Destroying doomed inside killer's callback unregisters it before its turn at priority 1.
    EXPECT_EQ(journal, std::vector<std::string>{"killer began"});

    {
        Delegate scoped("scoped", &journal);
        // scoped is destroyed at the end of this block while still registered; the next dispatch
        // must not reach it.
        dispatcher.addTargetedDelegate(&scoped, 0, false);
    }
    journal.clear();
    dispatcher.touchesBegan({touches[1]}, nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"killer began"});
}

TEST_F(TouchDispatcherTest, ADelegateOutlivingTheDispatcherDiesSafely)
{
    auto other = std::make_unique<CCTouchDispatcher>();
    Delegate survivor("survivor", &journal);
    other->addTargetedDelegate(&survivor, 0, false);
    other.reset();
    // Passes unless destroying survivor after its dispatcher crashes or is flagged by the
    // memory-checking build.
    SUCCEED() << "the sanitizer build reports a call into the dead dispatcher";
}

TEST_F(TouchDispatcherTest, AddingAgainOnlyChangesThePriority)
{
    Delegate* moved = delegate("moved");
    dispatcher.addTargetedDelegate(moved, 0, false);
    dispatcher.addTargetedDelegate(delegate("other"), 0, false);
    // Adding the same delegate again moves it to priority 5 instead of adding a second entry, so
    // it now follows other.
    dispatcher.addTargetedDelegate(moved, 5, false);
    dispatcher.touchesBegan({touches[0]}, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"other began", "moved began"}));
}

using TouchTest = CleanRunTest;

TEST_F(TouchTest, LocationsConvertBetweenViewAndGLCoordinates)
{
    CCTouch* touch = new CCTouch();
    // The second call shifts (10, 40) into the previous location and stores (25, 30) as the
    // current one.
    touch->setTouchInfo(3, 10, 40);
    touch->setTouchInfo(3, 25, 30);
    EXPECT_EQ(touch->getID(), 3);
    EXPECT_EQ(touch->getLocationInView(), CCPoint(25, 30));
    EXPECT_EQ(touch->getPreviousLocationInView(), CCPoint(10, 40));
    // GL y is the view y flipped: 30 becomes 610 and 40 becomes 600. The GL delta is therefore (25
    // - 10, 610 - 600) = (15, 10).
    EXPECT_EQ(touch->getLocation(), CCPoint(25, 610));
    EXPECT_EQ(touch->getPreviousLocation(), CCPoint(10, 600));
    EXPECT_EQ(touch->getDelta(), CCPoint(15, 10));
    touch->release();
}

} // namespace
