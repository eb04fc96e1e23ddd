/*
 * Exercises the keypad dispatcher through a recording delegate. Each callback appends the
 * delegate's name and event to a shared journal and may then run a hook, so a test can compare the
 * exact call order and can change registrations while a dispatch is running. The tests cover
 * fan-out in registration order, duplicate registration, return values, mid-dispatch changes and a
 * delegate that outlives its dispatcher.
 */
#include "dispatch/CCKeypadDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class Keys : public CCKeypadDelegate {
public:
    Keys(std::string name, std::vector<std::string>* journal) : m_name(std::move(name)), m_journal(journal) {}

    void keyBackClicked() override { note("back"); }
    void keyMenuClicked() override { note("menu"); }
    void keyDown(int code) override { note("down " + std::to_string(code)); }
    void keyUp(int code) override { note("up " + std::to_string(code)); }

    // Runs after every journal entry, so a test can change the dispatcher from inside a callback.
    std::function<void()> hook;

private:
    void note(const std::string& what)
    {
        m_journal->push_back(m_name + " " + what);
        if (hook) {
            hook();
        }
    }

    std::string m_name;
    // Not owned: the journal must outlive the delegate.
    std::vector<std::string>* m_journal;
};

TEST(KeypadDispatcherTest, EveryDelegateGetsEveryEventInRegistrationOrder)
{
    CCKeypadDispatcher dispatcher;
    std::vector<std::string> journal;
    Keys controller("controller", &journal);
    Keys field("field", &journal);
    // With nothing registered the message reports false; once any delegate is present a known
    // message reports true.
    EXPECT_FALSE(dispatcher.dispatchKeypadMSG(kTypeBackClicked));
    dispatcher.addDelegate(&controller);
    dispatcher.addDelegate(&field);
    // Registering controller a second time adds no second entry, because the journal shows it once
    // per event.
    dispatcher.addDelegate(&controller);
    EXPECT_TRUE(dispatcher.dispatchKeypadMSG(kTypeBackClicked));
    dispatcher.dispatchKeypadMSG(kTypeMenuClicked);
    dispatcher.dispatchKeyDown(19);
    dispatcher.dispatchKeyUp(97);
    // An out-of-range message type is refused with false and reaches no delegate.
    EXPECT_FALSE(dispatcher.dispatchKeypadMSG(static_cast<ccKeypadMSGType>(42)));
    EXPECT_EQ(journal, (std::vector<std::string>{"controller back", "field back", "controller menu", "field menu",
                                                 "controller down 19", "field down 19", "controller up 97",
                                                 "field up 97"}));
}

TEST(KeypadDispatcherTest, DelegatesRemovedOrDeletedDuringADispatchAreNotCalledAndAddedOnesWait)
{
    CCKeypadDispatcher dispatcher;
    std::vector<std::string> journal;
    Keys first("first", &journal);
    auto doomed = std::make_unique<Keys>("doomed", &journal);
    Keys late("late", &journal);
    dispatcher.addDelegate(&first);
    dispatcher.addDelegate(doomed.get());
    // During the first callback this destroys the second delegate, registers a third and clears
    // the hook. doomed must not be called later in the same dispatch, and late must wait for the
    // next one.
    first.hook = [&] {
        doomed.reset();
        dispatcher.addDelegate(&late);
        first.hook = nullptr;
    };
    dispatcher.dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(journal, std::vector<std::string>{"first back"});
    journal.clear();
    dispatcher.removeDelegate(&first);
    dispatcher.dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(journal, std::vector<std::string>{"late back"});
}

TEST(KeypadDispatcherTest, ADelegateOutlivingItsDispatcherDiesSafely)
{
    std::vector<std::string> journal;
    Keys survivor("survivor", &journal);
    {
        CCKeypadDispatcher dispatcher;
        dispatcher.addDelegate(&survivor);
    }
    // The assertion always passes. The test fails only if destroying survivor after its dispatcher
    // crashes or is flagged by the memory-checking build.
    SUCCEED() << "the sanitizer build reports a call into the dead dispatcher";
}

} // namespace
