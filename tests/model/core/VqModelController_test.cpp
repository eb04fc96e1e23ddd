/*
 * Tests the model controller, which registers models by id and keeps a list per exact class. It
 * covers adding with insert positions, registering whole trees, and removal that spares children
 * another registered parent still holds. Other tests cover id moves, the modified flag and a
 * `clear` that resets all state. Class registration, the load state's file names and the check
 * that one thread owns the model graph are also tested. Tests register models through the
 * `ModelTest` fixture helpers and read the class list for `TestModel` in order to check its
 * contents.
 */
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace model_test;

namespace {

class ControllerTest : public ModelTest {
protected:
    // Collects ids in list order, so tests can check ordering as well as membership.
    static std::vector<unsigned> idsOf(const VqModelController::ModelList& models)
    {
        std::vector<unsigned> ids;
        for (const auto& model : models) {
            ids.push_back(model->id());
        }
        return ids;
    }
    // Only the exact `TestModel` class list; models of derived classes are kept in their own
    // lists.
    static std::vector<unsigned> testModelIds() { return idsOf(controller().modelsOfType(typeHashOf<TestModel>())); }
};

TEST_F(ControllerTest, IndexesFollowAddRemoveAndClear)
{
    auto a = makeRegistered(1);
    auto b = makeRegistered(2);
    auto derived = makeRegistered<TestDerivedModel>(3);
    EXPECT_EQ(controller().getModel(2), b);
    EXPECT_EQ(controller().getModel(99), nullptr);
    EXPECT_EQ(testModelIds(), (std::vector<unsigned>{1, 2})) << "exact class only";

    controller().removeModel(a);
    EXPECT_EQ(controller().getModel(1), nullptr);
    EXPECT_EQ(testModelIds(), (std::vector<unsigned>{2}));
    controller().removeModel(b);
    EXPECT_TRUE(controller().modelsOfType(typeHashOf<TestModel>()).empty());

    controller().clear();
    EXPECT_EQ(controller().getModel(3), nullptr);
    EXPECT_TRUE(controller().modelsOfType(typeHashOf<TestDerivedModel>()).empty());
    // `clear` also resets the id counter, so the next model made gets id 1.
    EXPECT_EQ(make()->id(), 1u) << "ids start again after clear";
}

TEST_F(ControllerTest, AnIdAlreadyRegisteredChangesNothing)
{
    auto first = makeRegistered(1);
    auto impostor = make(1);
    // The second model with id 1 carries a child, to show that a refused add does not register the
    // child either.
    impostor->addChild(make(5), true);
    controller().addModel(impostor);
    EXPECT_EQ(controller().getModel(1), first);
    EXPECT_EQ(testModelIds(), (std::vector<unsigned>{1}));
    EXPECT_EQ(controller().getModel(5), nullptr) << "its children are not registered either";
    // Removal checks which model is registered under the id, so removing the refused one leaves
    // the registered one in place.
    controller().removeModel(impostor);
    EXPECT_EQ(controller().getModel(1), first) << "removing a model that is not the registered one";
}

TEST_F(ControllerTest, InsertIndicesOutsideTheListAppend)
{
    struct Case {
        int index;
        unsigned expectedPosition;
    };
    // Indices from 0 to the list size insert at that position; anything else appends. Index 2 into
    // [1, 2, 3] gives [1, 2, 10, 3], while -1 or 99 gives [1, 2, 3, 10].
    const Case cases[] = {{-5, 3}, {-1, 3}, {0, 0}, {2, 2}, {3, 3}, {99, 3}};
    for (const Case& c : cases) {
        // Each case starts from an empty controller so positions are counted in a list of three.
        controller().clear();
        makeRegistered(1);
        makeRegistered(2);
        makeRegistered(3);
        auto added = make(10);
        controller().addModel(added, c.index);
        const auto ids = testModelIds();
        ASSERT_EQ(ids.size(), 4u);
        EXPECT_EQ(ids[c.expectedPosition], 10u) << "index " << c.index;
    }
}

TEST_F(ControllerTest, FirstModelOfClassIsTheHeadOfItsExactClassList)
{
    EXPECT_EQ(controller().firstModelOfClass<TestModel>(), nullptr) << "none registered";
    auto derived = makeRegistered<TestDerivedModel>(1);
    EXPECT_EQ(controller().firstModelOfClass<TestModel>(), nullptr) << "a subclass does not count";
    makeRegistered(2);
    auto inserted = make(3);
    // Inserting at 0 puts id 3 ahead of id 2, so the head follows list order.
    controller().addModel(inserted, 0);
    EXPECT_EQ(controller().firstModelOfClass<TestModel>(), inserted) << "list order, not id order";
    EXPECT_EQ(controller().firstModelOfClass<TestDerivedModel>(), derived);
}

TEST_F(ControllerTest, AddingAModelRegistersItsWholeTree)
{
    auto root = make(1);
    auto child = make(2);
    auto grandchild = make(3);
    root->addChild(child, true);
    child->addChild(grandchild, true);
    // Registering the root registers children and grandchildren as well.
    controller().addModel(root);
    EXPECT_EQ(controller().getModel(3), grandchild);
}

TEST_F(ControllerTest, RemovingAParentKeepsChildrenThatAnotherRegisteredParentHolds)
{
    auto parent = makeRegistered(1);
    auto otherParent = makeRegistered(2);
    // This parent is never registered, so holding a child does not keep that child registered.
    auto looseParent = make(3);
    auto shared = makeRegistered(10);
    auto onlyLooselyShared = makeRegistered(11);
    auto expiredShared = makeRegistered(12);
    for (const auto& child : {shared, onlyLooselyShared, expiredShared}) {
        parent->addChild(child, true);
    }
    otherParent->addChild(shared, true);
    looseParent->addChild(onlyLooselyShared, true);
    {
        auto dying = makeRegistered(4);
        dying->addChild(expiredShared, true);
        // When this parent is removed, child 12 stays, since `parent` is still registered and
        // holds it; `dying` is destroyed at the end of the block.
        controller().removeModel(dying);
    }
    EXPECT_EQ(controller().getModel(12), expiredShared) << "a registered parent still holds it";

    // Children of a removed parent stay registered only while another registered, live parent
    // holds them: 10 stays (held by model 2), 11 goes (its other parent was never registered), 12
    // goes (its other parent no longer exists).
    controller().removeModel(parent);
    EXPECT_EQ(controller().getModel(10), shared);
    EXPECT_EQ(controller().getModel(11), nullptr);
    EXPECT_EQ(controller().getModel(12), nullptr) << "expired parents do not count";
}

TEST_F(ControllerTest, ClearReleasesModelsOnlyAfterTheIndexesAreEmpty)
{
    // Linked models held only by the controller: their attributes report the broken
    // link while they die, and that report looks the owner up here.
    {
        auto source = makeRegistered(1);
        auto follower = makeRegistered(2);
        auto* load = new VqAttribute(VqKeyName("Load"), source.get());
        auto* link = new VqAttribute(VqKeyName("Link"), follower.get());
        load->setConnectionMode(VqBaseAttribute::kSource, true);
        link->setConnectionMode(VqBaseAttribute::kFollower, true);
        link->connect(load, true);
    }
    bool settingsReset = false;
    // `clear` must call the reset callback registered for the settings class.
    controller().setGeneralSettingsClass(typeHashOf<TestSettingsModel>(), [&] { settingsReset = true; });
    // Error text and load progress are filled in so that the reset by `clear` can be seen.
    controller().setLastError("Unable to load data, file may be corrupted. Code=2");
    controller().loadState().stage = VqModelLoadState::kConnectionsStage;
    controller().loadState().nextId = 4;
    controller().loadState().percent = 75;

    controller().clear();
    // The callback captures a local of this test, so it is removed before the test ends.
    controller().setGeneralSettingsClass(0, nullptr);

    EXPECT_EQ(controller().getModel(1), nullptr);
    EXPECT_EQ(controller().getModel(2), nullptr);
    EXPECT_FALSE(controller().isModified());
    EXPECT_TRUE(settingsReset);
    EXPECT_TRUE(controller().lastError().empty());
    EXPECT_EQ(controller().idCounter(), 0u);
    EXPECT_EQ(controller().loadState().stage, VqModelLoadState::kAttributesStage);
    EXPECT_EQ(controller().loadState().nextId, 0u);
    EXPECT_EQ(controller().loadingProgress(), 0);
}

TEST_F(ControllerTest, MovingAModelOntoAnOccupiedIdReplacesTheHolder)
{
    auto a = makeRegistered(1);
    auto b = makeRegistered(2);
    // Moving a to id 2 drops b from the id index and from its class list.
    a->setId(2);
    EXPECT_EQ(controller().getModel(2), a);
    EXPECT_EQ(controller().getModel(1), nullptr);
    EXPECT_EQ(testModelIds(), (std::vector<unsigned>{2})) << "b left its class list too";
    EXPECT_FALSE(controller().isRegistered(*b));

    auto loose = make(7);
    // Changing the id of an unregistered model registers nothing.
    loose->setId(8);
    EXPECT_EQ(controller().getModel(8), nullptr) << "unregistered models move nowhere";
}

TEST_F(ControllerTest, ChangesOfUnregisteredModelsLeaveTheDataUnmodified)
{
    auto loose = make(2);
    loose->setName("changed");
    loose->notifyChanged();
    // Reports from an unregistered model, and a report with no attribute, do not mark the data
    // modified.
    controller().onAttributeChanged(loose->text(), 0);
    controller().onAttributeChanged(nullptr, 0);
    EXPECT_FALSE(controller().isModified());
    // Adding the changed model is itself a modification.
    controller().addModel(loose);
    EXPECT_TRUE(controller().isModified());
}

TEST_F(ControllerTest, ClassRegistrationKeepsTheFirstCreatorInOrder)
{
    const auto before = controller().registeredClassNames().size();
    controller().registerModelClass<TestModel>();
    // A second creator under an existing name is ignored, so "TestModel" keeps making `TestModel`.
    controller().registerModelClass("TestModel", [] { return std::shared_ptr<VqModel>(make<TestDerivedModel>()); });
    controller().registerModelClass<TestDerivedModel>();
    const auto& names = controller().registeredClassNames();
    ASSERT_EQ(names.size(), before + 2);
    EXPECT_EQ(names[before], "TestModel");
    // Names keep the order of their first registration.
    EXPECT_EQ(names[before + 1], "TestDerivedModel");
    auto made = controller().createModel("TestModel");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->className(), "TestModel");
    EXPECT_EQ(made->name(), "Test");
    // A created model can hand out the shared pointer that owns it.
    EXPECT_EQ(made->sharedSelf(), made);
    EXPECT_EQ(controller().createModel("VqModelUnknown"), nullptr);
}

TEST_F(ControllerTest, LoadStateNamesFilesPerStage)
{
    VqModelLoadState state;
    state.currentName = "VqModelFont";
    state.nextId = 1000;
    // File names join the class name, the next id, the stage and "pack" with dots.
    EXPECT_EQ(state.fileName(), "VqModelFont.1000.attributes.pack");
    state.stage = VqModelLoadState::kConnectionsStage;
    EXPECT_EQ(state.fileName(), "VqModelFont.1000.connections.pack");
    state.finished.insert("VqModelFont");
    // Once the current class is finished, the state moves to the done stage. It reports 100
    // percent, resets `currentName` and empties the finished set, as checked below.
    EXPECT_EQ(state.nextStage(), VqModelLoadState::kDoneStage);
    EXPECT_EQ(state.fileName(), "");
    EXPECT_EQ(state.percent.load(), 100);
    EXPECT_EQ(state.currentName, "VqModelGeneralSettings");
    EXPECT_TRUE(state.finished.empty());
}

TEST_F(ControllerTest, CheckedBuildsStopAnotherThreadTouchingTheGraph)
{
#if VQ_ASSERTS
    EXPECT_DEATH(
        {
            std::thread([] { controller().claimModelGraph(); }).join();
            controller().getModel(1);
        },
        "VqModelController.cpp:[0-9]+: assertion failed: .*the model graph belongs to the thread that claimed it");
#else
    GTEST_SKIP() << "asserts are off in this build";
#endif
}

} // namespace
