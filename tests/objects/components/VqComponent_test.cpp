// The factory builds the component of a model's exact class, its model already set;
// no component's destructor brings back a purged input controller.
#include "MoveTestSupport.h"

#include "catalogue/behaviour/VqModelComponentDamage.h"
#include "catalogue/behaviour/VqModelComponentIsoJump.h"
#include "catalogue/behaviour/VqModelComponentMotor.h"
#include "catalogue/behaviour/VqModelComponentMove.h"
#include "catalogue/behaviour/VqModelComponentRotationMapper.h"
#include "catalogue/behaviour/VqModelComponentSlide.h"
#include "catalogue/behaviour/VqModelComponentSpawner.h"
#include "catalogue/behaviour/VqModelComponentWakeup.h"
#include "catalogue/components/VqModelComponentHealth.h"
#include "catalogue/components/VqModelComponentScore.h"
#include "model/VqMakeModel.h"
#include "objects/components/VqComponentHealth.h"
#include "objects/components/VqComponentIsoJump.h"
#include "objects/components/VqComponentMotor.h"
#include "objects/components/VqComponentMove.h"
#include "objects/components/VqComponentRotationMapper.h"
#include "objects/components/VqComponentSlide.h"
#include "services/VqPInputController.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>
#include <vector>

namespace {

using FactoryTest = CleanRunTest;

// Checks VqComponent::create against one model of each component class and against models it must
// reject, then checks component teardown against a purged input controller. Each built component
// must come back with its exact dynamic class and its model, with no owner, inactive, and holding
// a single retain. Damage, spawner, wakeup, score and plain component models, and a null model,
// build nothing. The second test gives each component an owner, purges the shared controller, then
// checks that releasing the component does not bring a controller back.
TEST_F(FactoryTest, EachComponentModelBuildsItsOwnClassAndOthersBuildNone)
{
    struct Case {
        std::shared_ptr<VqModel> model;
        const std::type_info* built; // null: no component
    };
    const std::vector<Case> cases = {
        {makeModel<VqModelComponentMotor>(), &typeid(VqComponentMotor)},
        {makeModel<VqModelComponentIsoJump>(), &typeid(VqComponentIsoJump)},
        {makeModel<VqModelComponentSlide>(), &typeid(VqComponentSlide)},
        {makeModel<VqModelComponentMove>(), &typeid(VqComponentMove)},
        {makeModel<VqModelComponentRotationMapper>(), &typeid(VqComponentRotationMapper)},
        {makeModel<VqModelComponentHealth>(), &typeid(VqComponentHealth)},
        {makeModel<VqModelComponentDamage>(), nullptr},
        {makeModel<VqModelComponentSpawner>(), nullptr},
        {makeModel<VqModelComponentWakeup>(), nullptr},
        {makeModel<VqModelComponentScore>(), nullptr},
        {makeModel<VqModelComponent>(), nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model ? c.model->className() : "no model");
        // A null model goes through the same call and must return null.
        VqComponent* component = VqComponent::create(c.model);
        if (c.built == nullptr) {
            EXPECT_EQ(component, nullptr);
            continue;
        }
        ASSERT_NE(component, nullptr);
        // typeid on the dereferenced pointer gives the dynamic class, so a subclass or a base
        // class would fail the match.
        EXPECT_EQ(typeid(*component), *c.built);
        EXPECT_EQ(component->model(), c.model);
        EXPECT_EQ(component->owner(), nullptr);
        EXPECT_FALSE(component->isActive());
        // A count of one means the caller holds the only retain, and the release below frees the
        // component.
        EXPECT_EQ(component->retainCount(), 1u);
        component->release();
    }
}

// The field purges the shared controller before its objects go; a destructor that asked
// for the shared controller would make a new one that nobody owns, still taking keys.
TEST_F(FactoryTest, NoDestructorMakesANewSharedController)
{
    // The move model has a button event, so its component subscribes to the controller and its
    // teardown has the controller to deal with.
    const std::vector<std::shared_ptr<VqModel>> models = {
        makeModel<VqModelComponentMotor>(),  makeModel<VqModelComponentIsoJump>(),
        makeModel<VqModelComponentSlide>(),  move_test::moveModel({.event = "kButton-Jump-0"}),
        makeModel<VqModelComponentRotationMapper>(), makeModel<VqModelComponentHealth>(),
    };
    for (const auto& model : models) {
        SCOPED_TRACE(model->className());
        VqComponent* component = VqComponent::create(model);
        ASSERT_NE(component, nullptr);
        // With an owner set, each component runs its owner-dependent setup before the purge.
        component->setOwner(asset_test::TestAsset::create());
        // Purging here follows the field's order, where the controller goes before its objects.
        VqPInputController::purgeSharedController();
        ASSERT_EQ(VqPInputController::existingController(), nullptr);
        component->release();
        // If a destructor had asked for the shared controller, a new one would exist at this
        // point.
        EXPECT_EQ(VqPInputController::existingController(), nullptr);
    }
}

} // namespace
