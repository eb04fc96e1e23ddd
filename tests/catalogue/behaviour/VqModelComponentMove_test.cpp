/*
 * Tests the move and iso-jump components. A move's velocities count as given only where the
 * record's empty marks say so. The collision outline starts as a placeholder registered along with
 * its owner. A file's outline replaces it and the placeholder leaves the controller, but a record
 * without an outline keeps it. The move also exposes its animation's sprite container, and move
 * and motor both read the affected asset id from the number a text begins with.
 */
#include "CatalogueTestSupport.h"
#include "BehaviourTestSupport.h"

#include "catalogue/behaviour/VqModelComponentIsoJump.h"
#include "catalogue/behaviour/VqModelComponentMotor.h"
#include "catalogue/behaviour/VqModelComponentMove.h"
#include "catalogue/buttons/VqModelObjectImage.h"
#include "catalogue/media/VqModelSpriteContainer.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

using MoveTest = CatalogueTest;

TEST_F(MoveTest, VelocitiesCountOnlyWhereARecordGaveThem)
{
    auto move = VqModelController::createModel<VqModelComponentMove>();
    EXPECT_FALSE(move->hasLinearVelocityX());
    EXPECT_FALSE(move->hasLinearVelocityY());
    EXPECT_FALSE(move->hasAngularVelocity());

    // The editor's record of a velocity with x given and y left empty.
    auto source = VqModelController::createModel<VqModelComponentMove>();
    // Text fields as the editor sends them: x given with isXEmpty "0", y left empty with isYEmpty
    // "1", and the angle given with isEmpty "0".
    source->attribute("Linear Velocity")
        ->setFromDictionary(textRecord({{"value", "{3,0}"}, {"isXEmpty", "0"}, {"isYEmpty", "1"}}));
    source->attribute("Angular Velocity")->setFromDictionary(textRecord({{"value", "45"}, {"isEmpty", "0"}}));
    installKeysFor({source.get()});
    // Packing and unpacking into the other move carries the marks across, so only x and the angle
    // count.
    auto record = packed(*source);
    move->unpack(record.map);
    EXPECT_TRUE(move->hasLinearVelocityX());
    EXPECT_FALSE(move->hasLinearVelocityY());
    EXPECT_TRUE(move->hasAngularVelocity());
    EXPECT_EQ(move->linearVelocity(), CCPoint(3, 0));
    EXPECT_EQ(move->angularVelocity(), 45.0f);
}

// The move and the iso jump both start with a placeholder outline that a file's own
// outline replaces; connections come as message-pack records or as dictionaries.
class PlaceholderShapeTest : public CatalogueTest, public ::testing::WithParamInterface<const char*> {
protected:
    std::shared_ptr<VqModel> makeRegistered() const
    {
        // Creates by the parameter's class name and registers the model; the test expects its
        // placeholder outline to be registered with it.
        auto model = controller().createModel(GetParam());
        controller().addModel(model);
        return model;
    }
    static std::shared_ptr<VqModel> heldShape(const VqModel& model)
    {
        // The model that the "Collision Shape" attribute refers to, read through the shape
        // attribute class.
        return static_cast<const VqAttributeShape*>(model.attribute("Collision Shape"))->referencedModel();
    }
};

TEST_P(PlaceholderShapeTest, AFilesOutlineReplacesThePlaceholderWhichLeavesTheController)
{
    auto model = makeRegistered();
    auto placeholder = heldShape(*model);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(controller().isRegistered(*placeholder)) << "registered with its owner";

    auto outline = VqModelController::createModel<VqModelPolygon>();
    controller().addModel(outline);
    // Connections as a dictionary, {"Collision Shape": {"value": id}}, naming the registered
    // outline by its id.
    model->initConnectionsWithDictionary(
        attributeRecord("Collision Shape", textRecord({{"value", std::to_string(outline->id())}})));
    EXPECT_EQ(heldShape(*model), outline);
    EXPECT_FALSE(controller().isRegistered(*placeholder));
    EXPECT_TRUE(controller().isRegistered(*outline));
}

TEST_P(PlaceholderShapeTest, ARecordWithoutAnOutlineKeepsThePlaceholder)
{
    auto model = makeRegistered();
    auto placeholder = heldShape(*model);
    // A record whose component holds no outline has no "Collision Shape" entry at all.
    auto bare = controller().createModel(GetParam());
    // With the bare model's outline cleared, its packed connections carry no "Collision Shape"
    // entry.
    static_cast<VqAttributeShape*>(bare->attribute("Collision Shape"))->setValue(nullptr, true);
    installKeysFor({model.get()});
    msgpack::zone zone;
    VqMessagePack connections(&zone);
    bare->packConnections(connections);
    // The connections go to bytes and back before unpacking, as they would through a file.
    model->unpackConnections(recordFromBytes(bytesOf(connections)).map);
    EXPECT_EQ(heldShape(*model), placeholder);
    EXPECT_TRUE(controller().isRegistered(*placeholder));
}

// Each placeholder test runs once for each of the two class names.
INSTANTIATE_TEST_SUITE_P(MoveAndIsoJump, PlaceholderShapeTest,
                         ::testing::Values(VqModelComponentMove::kClassName, VqModelComponentIsoJump::kClassName));

TEST_F(MoveTest, ShowsTheContainerItsAnimationAnimates)
{
    auto move = VqModelController::createModel<VqModelComponentMove>();
    EXPECT_EQ(move->spriteContainer(), nullptr);
    auto container = VqModelController::createModel<VqModelSpriteContainer>();
    // The move's container is the one set on its Animation attribute.
    static_cast<VqAttributeAnimation*>(move->attribute("Animation"))->setSpriteContainer(container);
    EXPECT_EQ(move->spriteContainer(), container);
}

TEST_F(MoveTest, AffectedAssetIsTheNumberTheTextBeginsWith)
{
    // The id is the number the text begins with, after leading spaces and with an optional sign.
    // Text that starts with no number gives 0, and so does a number too large for an int.
    const std::pair<const char*, int> cases[] = {{"12", 12}, {"", 0}, {"abc", 0}, {"7 apples", 7}, {" 9", 9},
                                                 {"-3", -3}, {"99999999999", 0}};
    auto move = VqModelController::createModel<VqModelComponentMove>();
    auto motor = VqModelController::createModel<VqModelComponentMotor>();
    for (const auto& [text, id] : cases) {
        for (VqModel* model : {static_cast<VqModel*>(move.get()), static_cast<VqModel*>(motor.get())}) {
            static_cast<VqAttributeStringList*>(model->attribute("Affected asset"))->setValue(text, true);
        }
        EXPECT_EQ(move->affectedAssetId(), id) << text;
        EXPECT_EQ(motor->affectedAssetId(), id) << text;
    }
}

} // namespace
