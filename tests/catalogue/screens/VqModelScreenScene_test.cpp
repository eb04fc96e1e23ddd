/*
 * Tests the game field model: the 19 attributes that follow the 17 screen ones, and their
 * defaults. Also checked is how forced movement and deletion threshold child components take over
 * the field's own values while they are children. Further tests cover the level sections and
 * objects a field collects from its children, and how a deep copy makes later sections' groups
 * reuse the init section's characters by Z Depth. The last test finds the parent game field: only
 * a live parent of exactly that class counts.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/behaviour/VqModelComponentDeletionThreshold.h"
#include "catalogue/behaviour/VqModelComponentForcedMovement.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/fieldobjects/VqModelObjectGroup.h"
#include "catalogue/buttons/VqModelObjectImage.h"
#include "catalogue/screens/VqModelScreenScene.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

using ScreenSceneTest = CatalogueTest;

// "Froce Min" is the attribute's name as stored. Its value becomes the field's game speed minimum
// while this component is linked.
std::shared_ptr<VqModelComponentForcedMovement> forcedMovement(float minimum)
{
    auto component = VqModelController::createModel<VqModelComponentForcedMovement>();
    component->attributeOfClass<VqAttributeFloat>("Froce Min")->setValue(minimum);
    return component;
}

TEST_F(ScreenSceneTest, NewFieldHasItsDefaultsAfterTheScreens)
{
    auto field = VqModelController::createModel<VqModelScreenScene>();
    const std::vector<std::string> names = attributeNames(*field);
    // 17 screen attributes lead, then the field's own 19.
    ASSERT_EQ(names.size(), 17u + 19u);
    EXPECT_EQ(std::vector<std::string>(names.begin() + 17, names.end()),
              (std::vector<std::string>{"Gravity", "Time Warp", "Game Speed Min", "Game Speed Max", "Speed Increase",
                                        "Friction", "Velocity Drag", "Bounce", "Score Multiplier", "Game Direction",
                                        "Camera Smooth", "Align Camera Borders", "Back Deletion Threshold",
                                        "Sides Deletion Threshold", "Object Frame Rect", "Object Frame State 1",
                                        "Object Frame State 2", "Object Frame State 3", "Object Frame State 4"}));
    EXPECT_EQ(field->gravity(), CCPoint(0, -50));
    EXPECT_EQ(field->timeWarp(), 1.0f);
    EXPECT_EQ(field->velocityDrag(), 1.0f);
    EXPECT_EQ(field->scoreMultiplier(), 1.0f);
    EXPECT_EQ(field->cameraSmooth(), 0.2f);
    EXPECT_EQ(field->backDeletionThreshold(), 300.0f);
    EXPECT_EQ(field->sidesDeletionThreshold(), 550.0f);
    EXPECT_EQ(field->objectFrameRect(), CCRect(0, 0, 1, 1));
    // Indexes 4 and 100 lie past the four frame state attributes, yet they still answer 0 rather
    // than failing.
    for (unsigned edge : {0u, 3u, 4u, 100u}) {
        EXPECT_EQ(field->objectFrameState(edge), 0);
    }
}

TEST_F(ScreenSceneTest, ComponentsReplaceTheFieldsOwnValues)
{
    auto field = VqModelController::createModel<VqModelScreenScene>();
    // The field's own value, which shows whenever no component is linked.
    field->attributeOfClass<VqAttributeFloat>("Game Speed Min")->setValue(7.0f);
    EXPECT_EQ(field->gameSpeedMin(), 7.0f);
    auto first = forcedMovement(1.0f);
    auto second = forcedMovement(2.0f);
    field->addChild(first, true);
    field->addChild(second, true);
    // Each added component takes over as it arrives, so the second, with 2, wins.
    EXPECT_EQ(field->gameSpeedMin(), 2.0f) << "while children come in, the last one counts";

    // Keys are installed, then an empty connections map is unpacked. That relinks to the first
    // forced movement child in child order, so the value drops from 2 to 1.
    installKeysFor({field.get()});
    msgpack::zone zone;
    VqMessagePack connections(&zone);
    field->unpackConnections(connections);
    EXPECT_EQ(field->gameSpeedMin(), 1.0f) << "once linked, the first in child order counts";

    field->removeChild(second, true);
    EXPECT_EQ(field->forcedMovement(), first) << "removing another component keeps the link";
    // With no forced movement child left, the field's own 7 counts again.
    field->removeChild(first, true);
    EXPECT_EQ(field->gameSpeedMin(), 7.0f);

    auto thresholds = VqModelController::createModel<VqModelComponentDeletionThreshold>();
    thresholds->attributeOfClass<VqAttributeFloat>("Back Deletion Threshold")->setValue(10.0f);
    // A deletion threshold component overrides the back threshold the same way. Clearing the
    // children drops the link.
    field->addChild(thresholds, true);
    EXPECT_EQ(field->backDeletionThreshold(), 10.0f);
    field->removeAllChildren(true);
    EXPECT_EQ(field->deletionThreshold(), nullptr);
}

TEST_F(ScreenSceneTest, LevelSectionsAddTheirObjectsAndContents)
{
    auto field = VqModelController::createModel<VqModelScreenScene>();
    auto own = VqModelController::createModel<VqModelObjectImage>();
    auto first = VqModelController::createModel<VqModelLevelSection>();
    auto init = VqModelController::createModel<VqModelLevelSection>();
    init->attributeOfClass<VqAttributeBool>("Init Section")->setValue(true);
    auto inSection = VqModelController::createModel<VqModelObjectImage>();
    init->addChild(inSection, true);
    field->addChild(first, true);
    field->addChild(own, true);
    field->addChild(init, true);

    // Sections are listed in child order. The section flagged Init Section is the one answered as
    // init.
    EXPECT_EQ(field->levelSections(), (std::vector<std::shared_ptr<VqModelLevelSection>>{first, init}));
    EXPECT_EQ(field->initLevelSection(), init);
    // Objects are the field's own plus those inside its sections, here own then inSection. The
    // sections themselves are not listed.
    EXPECT_EQ(field->objects(), (std::vector<std::shared_ptr<VqModelObject>>{own, inSection}));
    EXPECT_TRUE(field->containsModel(inSection));
    // containsModel reaches into sections, but a field does not contain itself.
    EXPECT_FALSE(field->containsModel(field));
    field->removeChild(init, true);
    // Removing the init section leaves no init section, and no other section is promoted.
    EXPECT_EQ(field->initLevelSection(), nullptr);
}

std::shared_ptr<VqModelObjectAssetCharacter> character(int depth)
{
    auto model = VqModelController::createModel<VqModelObjectAssetCharacter>();
    model->setZDepth(depth);
    return model;
}

// A deep copy of a game field keeps one character model per Z Depth: the groups of the
// other sections take the init section's characters, in the places of their own.
TEST_F(ScreenSceneTest, DeepCopySharesTheInitSectionsCharacters)
{
    auto field = VqModelController::createModel<VqModelScreenScene>();
    auto init = VqModelController::createModel<VqModelLevelSection>();
    init->attributeOfClass<VqAttributeBool>("Init Section")->setValue(true);
    init->addChild(character(1), true);
    init->addChild(character(2), true);
    auto later = VqModelController::createModel<VqModelLevelSection>();
    auto group = VqModelController::createModel<VqModelObjectGroup>();
    auto image = VqModelController::createModel<VqModelObjectImage>();
    for (const std::shared_ptr<VqModel>& member :
         std::vector<std::shared_ptr<VqModel>>{character(2), image, character(1), character(5)}) {
        group->addChild(member, true);
    }
    later->addChild(group, true);
    field->addChild(later, true);
    // later is added first, so it is levelSections()[0] in the copy.
    field->addChild(init, true);

    auto copy = std::static_pointer_cast<VqModelScreenScene>(field->clone(true, false));
    ASSERT_EQ(copy->levelSections().size(), 2u);
    const auto copiedInit = copy->initLevelSection();
    ASSERT_NE(copiedInit, nullptr);
    const auto initCharacters = copiedInit->childrenOfType<VqModelObjectAssetCharacter>();
    const auto copiedGroup = firstChildOf<VqModelObjectGroup>(*copy->levelSections()[0]);
    ASSERT_NE(copiedGroup, nullptr);
    const auto& members = copiedGroup->children();
    ASSERT_EQ(members.size(), 4u);
    // initCharacters is in the init section's child order, so index 1 is depth 2 and index 0 is
    // depth 1.
    EXPECT_EQ(members[0], initCharacters[1]) << "depth 2, in its place";
    // The image is compared by name only, so whether it was copied is not checked.
    EXPECT_EQ(modelCast<VqModelObjectImage>(members[1])->name(), image->name());
    EXPECT_EQ(members[2], initCharacters[0]) << "depth 1, in its place";
    EXPECT_EQ(modelCast<VqModelObjectAssetCharacter>(members[3])->zDepth(), 5) << "no init character of depth 5";
    EXPECT_EQ(modelCast<VqModelObjectAssetCharacter>(group->children()[0])->zDepth(), 2) << "the source is untouched";
}

TEST_F(ScreenSceneTest, ParentScreenSceneIsTheFirstLiveParentOfExactlyThatClass)
{
    auto section = VqModelController::createModel<VqModelLevelSection>();
    auto screen = VqModelController::createModel<VqModelScreen>();
    screen->addChild(section, true);
    {
        auto gone = VqModelController::createModel<VqModelScreenScene>();
        // This field dies at the end of the block, so only a dead parent link to it is left.
        gone->addChild(section, true);
    }
    EXPECT_EQ(parentScreenScene(*section), nullptr) << "a plain screen and a field that died";
    auto field = VqModelController::createModel<VqModelScreenScene>();
    auto later = VqModelController::createModel<VqModelScreenScene>();
    field->addChild(section, true);
    later->addChild(section, true);
    // Both later fields are live parents; the one added first, field, is answered.
    EXPECT_EQ(parentScreenScene(*section), field);
}

} // namespace
