/*
 * Tests class identity by type hash: exact casts match one class only, kind casts also accept
 * subclasses, and typed child and controller lookups filter on these rules. The last test checks
 * that the hash of a type comes out the same from two threads.
 */
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace model_test;

namespace {

class TypeIdentityTest : public ModelTest {};

TEST_F(TypeIdentityTest, ExactCastsRefuseSubclassesKindCastsAcceptThem)
{
    std::shared_ptr<VqModel> derived = make<TestDerivedModel>();
    std::shared_ptr<VqModel> plain = make();
    // TestDerivedModel is a kind of TestModel but not exactly one.
    EXPECT_EQ(modelCast<TestModel>(derived), nullptr);
    EXPECT_EQ(modelKindCast<TestModel>(derived), derived);
    EXPECT_EQ(modelKindCast<VqModel>(plain), plain);
    EXPECT_EQ(modelKindCast<TestDerivedModel>(plain), nullptr);
    EXPECT_EQ(modelCast<TestModel>(plain), plain);
    EXPECT_EQ(modelCast<TestModel>(nullptr), nullptr);
    EXPECT_EQ(modelKindCast<TestModel>(nullptr), nullptr);
    EXPECT_FALSE(derived->isKindOf(typeHashOf<TestSettingsModel>()));
}

TEST_F(TypeIdentityTest, TypedListsOfChildrenAndOfTheController)
{
    auto parent = make(1);
    auto derived = make<TestDerivedModel>(2);
    auto plain = make(3);
    parent->addChild(derived, true);
    parent->addChild(plain, true);
    EXPECT_EQ(parent->childrenOfType<TestModel>(), (std::vector<std::shared_ptr<TestModel>>{plain}));
    EXPECT_EQ(firstChildOf<TestDerivedModel>(*parent), derived);
    EXPECT_EQ(firstChildOf<TestSettingsModel>(*parent), nullptr);

    EXPECT_TRUE(controller().getModels<TestModel>().empty());
    // Registering the parent also registers its children, as the later lookups by ids 2 and 3
    // show.
    controller().addModel(parent);
    makeRegistered<TestSettingsModel>(4);
    EXPECT_EQ(controller().getModels<TestModel>(), (std::vector<std::shared_ptr<TestModel>>{parent, plain}));
    EXPECT_EQ(controller().getModelAs<TestDerivedModel>(2), derived);
    EXPECT_EQ(controller().getModelAs<TestModel>(2), nullptr);

    const auto kinds = controller().allModelsOfKind<TestModel>();
    EXPECT_EQ(kinds.size(), 3u) << "the test models and the derived one, not the settings";
    // The two classes are listed in the order of their hashes. If the derived class hashes lower,
    // it comes first (index 0); otherwise it follows the two test models (index 2).
    const bool derivedFirst = typeHashOf<TestDerivedModel>() < typeHashOf<TestModel>();
    EXPECT_EQ(kinds[derivedFirst ? 0 : 2], derived) << "grouped by class in hash order";
}

TEST_F(TypeIdentityTest, TheHashIsTheSameFromEveryThread)
{
    struct Fresh {};
    unsigned fromThread = 0;
    // Fresh is hashed nowhere else, so both threads may be computing its hash for the first time
    // at once.
    std::thread other([&] { fromThread = typeHashOf<Fresh>(); });
    const unsigned here = typeHashOf<Fresh>();
    other.join();
    EXPECT_EQ(here, fromThread);
}

} // namespace
