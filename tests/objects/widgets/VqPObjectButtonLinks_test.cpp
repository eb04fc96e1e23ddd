// The switch, link, social-page and consent buttons built by the button factory: the
// switch toggles on press and fires one action, keeps its state across rebuilds until
// the switch states are cleared; the link buttons log what they lack and, like the
// consent button, never run the plain button's click.
#include "CleanRun.h"
#include "ScreenTestSupport.h"

#include "catalogue/buttons/VqModelObjectButtonKinds.h"
#include "catalogue/buttons/VqModelObjectButtonUrl.h"
#include "model/VqMakeModel.h"
#include "objects/widgets/VqPObjectButtonLinks.h"
#include "objects/widgets/VqPObjectButtonSwitch.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqSwitchStates.h"
#include "services/VqPInputController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps, in order, which selector reached it, so a case can tell a controller action apart from
// the button's own click.
class Recorder : public CCObject {
public:
    void onAction(CCObject*) { events.emplace_back("action"); }
    void onClick(CCObject*) { events.emplace_back("click"); }
    std::vector<std::string> events;
};

class SmallButtonTest : public CleanRunTest {
protected:
    template <class Button>
    Button* built(const std::shared_ptr<VqModelObjectButton>& model)
    {
        // Built with no target and cast to the expected type; a wrong type gives null and fails
        // here without stopping, so callers still assert.
        auto* button = dynamic_cast<Button*>(VqPObjectButton::createFromModel(model, nullptr));
        EXPECT_NE(button, nullptr);
        if (button != nullptr) {
            // Every built button clicks the fixture's recorder, so any "click" event means the
            // plain button click ran.
            button->setTarget(&recorder, menu_selector(Recorder::onClick));
        }
        return button;
    }

    Recorder recorder;
};

TEST_F(SmallButtonTest, ASwitchStartsOnTogglesOnPressAndKeepsItsStateUntilCleared)
{
    Recorder on;
    Recorder off;
    VqPInputController* controller = VqPInputController::sharedController();
    // Actions 11 and 12 go to separate recorders; below, turning off fires 12 and turning on fires
    // 11.
    controller->subscribeAction(11, &on, callfuncO_selector(Recorder::onAction), 0);
    controller->subscribeAction(12, &off, callfuncO_selector(Recorder::onAction), 0);
    auto model = makeModel<VqModelObjectButtonSwitch>();

    VqPObjectButtonSwitch* first = built<VqPObjectButtonSwitch>(model);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isOn());
    // The press itself toggles: on becomes off and exactly one action fires, on the off recorder.
    first->selected();
    EXPECT_FALSE(first->isOn());
    EXPECT_EQ(off.events.size(), 1u);
    EXPECT_TRUE(on.events.empty());
    // Releasing fires nothing more; the count stays at one.
    first->unselected();
    EXPECT_EQ(off.events.size(), 1u);

    // A button rebuilt from the same model starts off, from the state kept for it, and its press
    // turns it on and fires the on action.
    VqPObjectButtonSwitch* rebuilt = built<VqPObjectButtonSwitch>(model);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_FALSE(rebuilt->isOn());
    rebuilt->selected();
    EXPECT_TRUE(rebuilt->isOn());
    EXPECT_EQ(on.events.size(), 1u);

    // Once the switch states are cleared, a rebuild starts on again.
    clearSwitchStates();
    VqPObjectButtonSwitch* afterClear = built<VqPObjectButtonSwitch>(model);
    ASSERT_NE(afterClear, nullptr);
    EXPECT_TRUE(afterClear->isOn());
    // The recorders live on the stack, so they are unsubscribed before they go out of scope.
    controller->unsubscribeAction(&on);
    controller->unsubscribeAction(&off);
}

TEST_F(SmallButtonTest, LinkButtonsLogWhatTheyLackAndNeverClick)
{
    auto emptyLink = makeModel<VqModelObjectButtonUrl>();
    auto link = makeModel<VqModelObjectButtonUrl>();
    screen_test::setAttribute<VqAttributeString>(*link, "URL", std::string("https://example.org"));
    auto idOnly = makeModel<VqModelObjectButtonFacebook>();
    screen_test::setAttribute<VqAttributeString>(*idOnly, "Facebook ID", std::string("1234"));
    auto page = makeModel<VqModelObjectButtonFacebook>();
    screen_test::setAttribute<VqAttributeString>(*page, "Facebook ID", std::string("1234"));
    screen_test::setAttribute<VqAttributeString>(*page, "Facebook URL", std::string("https://example.org/p"));
    const struct {
        const char* name;
        std::shared_ptr<VqModelObjectButton> model;
        const char* log; // empty: no line
    } cases[] = {
        {"empty link", emptyLink, "Button URL is empty"},
        {"link", link, ""},
        {"page id without address", idOnly, "Facebook button URL and ID is empty"},
        {"page", page, ""},
        {"consent", makeModel<VqModelObjectButtonRevokeConsent>(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.events.clear();
        VqPObjectButton* button = built<VqPObjectButton>(c.model);
        ASSERT_NE(button, nullptr);
        // Stderr is captured only around activate, so only lines the press logs are checked.
        testing::internal::CaptureStderr();
        button->activate();
        const std::string log = testing::internal::GetCapturedStderr();
        // A case with a message must log it; the others must log nothing containing "empty", which
        // both messages contain.
        if (*c.log != '\0') {
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find("empty"), std::string::npos) << log;
        }
        // None of the five buttons runs the plain click, whether or not its address is set.
        EXPECT_TRUE(recorder.events.empty());
    }
}

} // namespace
