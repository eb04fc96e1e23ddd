// The game field as it enters the stage and as it leaves: the opening stretch covered by
// sections before the first frame, the init section's character, the camera smoothing of
// the world; and a field left with sections still queued frees everything it made.
#include "FieldCreationTestSupport.h"

#include "screens/VqPGameFieldCamera.h"

#include "base/CCAutoreleasePool.h"
#include "nodes/CCScene.h"

#include <box2d/b2_world.h>

#include <gtest/gtest.h>

namespace {

using field_test::FieldTest;
using screens_test::ScreenGraphTest;

class FieldEntryTest : public ScreenGraphTest {
protected:
    void SetUp() override
    {
        ScreenGraphTest::SetUp();
        CCDirector::sharedDirector()->setFixedDeltaTime(screen_test::kFrameTime);
        screens().setCurrentScreen("World2");
    }

    // A section of World2 `width` points wide with `objects` plain objects with bodies.
    static std::shared_ptr<VqModelLevelSection> boxSection(float width, int objects)
    {
        std::vector<std::shared_ptr<VqModel>> models;
        for (int i = 0; i < objects; ++i) {
            models.push_back(FieldTest::plainModel(CCPoint(10.0f * static_cast<float>(i), 100.0f)));
        }
        auto made = FieldTest::section(models);
        screen_test::setAttribute<VqAttributeFloat>(*made, "Width", width);
        return made;
    }
    // Builds the current world's field and runs it into its first frame.
    static VqPScreenScene* enterField()
    {
        CCScene* scene = VqPScreenScene::createScene();
        if (scene == nullptr) {
            return nullptr;
        }
        CCDirector::sharedDirector()->replaceScene(scene);
        screen_test::runFrames(1);
        return dynamic_cast<VqPScreenScene*>(scene->getChildByTag(0));
    }
    // Another scene takes the stage; the field and what its pool held are freed.
    static void leaveField()
    {
        CCDirector::sharedDirector()->replaceScene(CCScene::create());
        screen_test::runFrames(2);
        CCPoolManager::sharedPoolManager()->finalize();
    }
};

TEST_F(FieldEntryTest, EntryCoversTheOpeningStretchAndPlacesTheInitSectionsCharacter)
{
    auto init = FieldTest::section({FieldTest::characterModel()});
    screen_test::setAttribute<VqAttributeFloat>(*init, "Width", 300.0f);
    screen_test::setAttribute<VqAttributeBool>(*init, "Init Section", true);
    auto next = boxSection(300.0f, 2);
    screen_test::setAttribute<VqAttributeFloat>(*FieldTest::world2Model(), "Camera Smooth", 0.35f);

    VqPScreenScene* field = enterField();
    ASSERT_NE(field, nullptr);
    EXPECT_FLOAT_EQ(init->placedDistance, 0.0f);
    EXPECT_GE(next->placedDistance + 300.0f, 1400.0f) << "sections cover the opening 1400 points";
    EXPECT_LT(next->placedDistance, 1400.0f) << "and no section beyond it";
    EXPECT_EQ(field->inputController()->characters().count(), 1u) << "the init section's character, once";
    EXPECT_FLOAT_EQ(field->camera()->cameraSmooth(), 0.35f);
    EXPECT_FALSE(field->isGameOver());
    EXPECT_FALSE(field->isPaused());
}

// Run under the sanitizer build as well: no report and no object left behind.
TEST_F(FieldEntryTest, LeavingWithQueuedSectionsFreesEverythingEachTime)
{
    boxSection(1400.0f, 4);
    auto pending = boxSection(500.0f, 60);
    std::size_t baseline = 0;
    for (int round = 0; round < 50; ++round) {
        VqPScreenScene* field = enterField();
        ASSERT_NE(field, nullptr) << round;
        for (int i = 0; i < 3; ++i) {
            field->addLevelSection(pending, 2000.0f + 500.0f * static_cast<float>(i));
        }
        screen_test::runFrames(1); // part of the first queued section is made
        ASSERT_FALSE(field->processObjectCreationQueue()) << "sections still queued as the field goes";
        ASSERT_GT(field->physicsWorld()->GetBodyCount(), 40) << "bodies of made objects stand in the world";
        leaveField();
        if (round == 0) {
            baseline = CCObject::liveCount();
        }
    }
    EXPECT_EQ(CCObject::liveCount(), baseline) << "nothing grows from one entry to the next";
}

} // namespace
