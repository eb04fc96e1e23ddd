// The event observer on the main menu of a small screen graph: which events close the
// menu to follow the observer's link, the log lines, the one-shot events with the played
// counts in the saved store, the timer, the last section of a world, and the review
// request that never jumps and never divides by zero.
#include "../../screens/ScreenGraphTestSupport.h"
#include "ScreenTestSupport.h"

#include "catalogue/gameobjects/VqModelObjectEventObserver.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "objects/widgets/VqPObjectEventObserver.h"
#include "screens/VqPScreenUi.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"

#include "nodes/CCScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using screens_test::ScreenGraphTest;

constexpr float kFrame = 1.0f / 64.0f;

class EventObserverTest : public ScreenGraphTest {
protected:
    // A fresh main menu as the screen the player sees.
    VqPScreenUi* openMain()
    {
        VqPScreensController::purgeSharedInstance();
        EXPECT_TRUE(screens().openScene("Load", false));
        CCScene* scene = screens().currentScene();
        return scene != nullptr ? dynamic_cast<VqPScreenUi*>(scene->getChildByTag(0)) : nullptr;
    }

    // The main menu closes at once and follows the observer's link to the shop.
    static bool jumped() { return screens().currentUiScreenName() == "Shop"; }

    static std::shared_ptr<VqModelObjectEventObserver> observerModel(const std::string& type)
    {
        auto model = makeModel<VqModelObjectEventObserver>();
        model->setName("Shop");
        setText(*model, "Event Type", type);
        return model;
    }

    static void setText(VqModel& model, const std::string& name, const std::string& value)
    {
        screen_test::setAttribute<VqAttributeStringList>(model, name, value);
    }

    // Whether one update of a new observer (on a new main menu) starts the jump, and
    // what it logs.
    bool firesOnce(const std::shared_ptr<VqModelObjectEventObserver>& model, std::string* log = nullptr)
    {
        VqPScreenUi* menu = openMain();
        EXPECT_NE(menu, nullptr);
        VqPObjectEventObserver* observer = VqPObjectEventObserver::create(model);
        testing::internal::CaptureStderr();
        observer->update(kFrame);
        const std::string written = testing::internal::GetCapturedStderr();
        if (log != nullptr) {
            *log = written;
        }
        return menu != nullptr && jumped();
    }
};

TEST_F(EventObserverTest, ScoreEventsFireAtTheirLimitAndLogTheirScope)
{
    scoreTable()[""].points.best = 100;
    scoreTable()[""].coins.session = 7;
    const struct {
        const char* type;
        float limit;
        bool fires;
        const char* log;
    } cases[] = {
        {"kScoreGlobalBestPoints", 100.0f, true, "an event observer got global best points limit"},
        {"kScoreGlobalBestPoints", 101.0f, false, ""},
        // Menus have no current world: the world record is the one under the empty name.
        {"kScoreBestPoints", 100.0f, true, "an event observer got world best points limit"},
        {"kScoreSessionCoins", 7.0f, true, "an event observer got global session coins limit"},
        {"kScoreWorldSessionCoins", 8.0f, false, ""},
        {"kScoreGlobalTotalDistance", 0.0f, true, "an event observer got global total distance limit"},
        {"kNoSuchEvent", 0.0f, false, ""},
        {"kGameOver", 0.0f, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.limit));
        auto model = observerModel(c.type);
        screen_test::setAttribute<VqAttributeFloat>(*model, "Limit Number", c.limit);
        std::string log;
        EXPECT_EQ(firesOnce(model, &log), c.fires);
        if (c.fires) {
            EXPECT_NE(log.find(std::string("[VqPObjectEventObserver] ") + c.log), std::string::npos) << log;
        }
    }
}

TEST_F(EventObserverTest, TimeoutFiresOnTheFrameTheSummedTimesReachTheTime)
{
    auto model = observerModel("kTimeout");
    screen_test::setAttribute<VqAttributeUInt>(*model, "Time", 1500u);
    VqPScreenUi* menu = openMain();
    ASSERT_NE(menu, nullptr);
    VqPObjectEventObserver* observer = VqPObjectEventObserver::create(model);
    int frame = 0;
    while (!jumped() && frame < 200) {
        ++frame;
        observer->update(kFrame);
    }
    EXPECT_EQ(frame, 96);
}

TEST_F(EventObserverTest, SecondPlayJumpsFromTheSecondVisitAndCountsEveryVisitOnce)
{
    VqPSettingsController* settings = VqPSettingsController::sharedInstance();
    auto model = observerModel("kSecondPlay");
    screen_test::setAttribute<VqAttributeFloat>(*model, "Plays Before Redirect", 1.0f);
    const bool expected[] = {false, true, true};
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        VqPScreenUi* menu = openMain();
        ASSERT_NE(menu, nullptr);
        VqPObjectEventObserver* observer = VqPObjectEventObserver::create(model);
        observer->update(kFrame);
        observer->update(kFrame);
        EXPECT_EQ(jumped(), expected[visit]);
        EXPECT_EQ(settings->screenPlayedCount("Main"), visit + 1);
    }
}

// The review request itself is empty on this platform; what shows is that the event
// never jumps, counts each visit once, and takes any count without dividing by zero.
TEST_F(EventObserverTest, ReviewRequestsNeverJumpAndTakeAnyCount)
{
    for (const float plays : {3.0f, 0.5f, 0.0f, std::nanf(""), 3e9f}) {
        SCOPED_TRACE(plays);
        auto model = observerModel("kRequestReview");
        screen_test::setAttribute<VqAttributeFloat>(*model, "Plays Before Redirect", plays);
        for (int visit = 0; visit < 4; ++visit) {
            VqPScreenUi* menu = openMain();
            ASSERT_NE(menu, nullptr);
            const std::int32_t before = VqPSettingsController::sharedInstance()->screenPlayedCount("Main");
            VqPObjectEventObserver* observer = VqPObjectEventObserver::create(model);
            observer->update(kFrame);
            observer->update(kFrame);
            EXPECT_FALSE(jumped());
            EXPECT_EQ(VqPSettingsController::sharedInstance()->screenPlayedCount("Main"), before + 1);
        }
    }
}

class LastSceneTest : public EventObserverTest {
protected:
    void SetUp() override
    {
        EventObserverTest::SetUp();
        auto world = makeModel<VqModelScreenScene>();
        VqModelController::sharedInstance()->addModel(world);
        for (auto& section : sections) {
            section = makeModel<VqModelLevelSection>();
            world->addChild(section, true);
            VqModelController::sharedInstance()->addModel(section);
        }
        m_world = world;
    }

    bool firesFor(std::uint32_t sectionId)
    {
        auto model = observerModel("kLastScene");
        VqPScreenUi* menu = openMain();
        EXPECT_NE(menu, nullptr);
        screens().setLevelSectionId(sectionId);
        VqPObjectEventObserver* observer = VqPObjectEventObserver::create(model);
        observer->update(kFrame);
        return menu != nullptr && jumped();
    }

    std::shared_ptr<VqModelLevelSection> sections[3];

private:
    std::shared_ptr<VqModelScreenScene> m_world;
};

TEST_F(LastSceneTest, FiresOnlyOnTheLastSectionOfAKnownWorld)
{
    auto orphan = makeModel<VqModelLevelSection>();
    VqModelController::sharedInstance()->addModel(orphan);
    EXPECT_FALSE(firesFor(sections[1]->id()));
    EXPECT_TRUE(firesFor(sections[2]->id()));
    EXPECT_FALSE(firesFor(0));
    EXPECT_FALSE(firesFor(999999));
    EXPECT_FALSE(firesFor(orphan->id()));
}

TEST_F(LastSceneTest, TestsOnceEvenWhenTheLastSectionStartsLater)
{
    VqPScreenUi* menu = openMain();
    ASSERT_NE(menu, nullptr);
    screens().setLevelSectionId(sections[1]->id());
    VqPObjectEventObserver* observer = VqPObjectEventObserver::create(observerModel("kLastScene"));
    observer->update(kFrame);
    screens().setLevelSectionId(sections[2]->id());
    observer->update(kFrame);
    EXPECT_FALSE(jumped());
}

} // namespace
