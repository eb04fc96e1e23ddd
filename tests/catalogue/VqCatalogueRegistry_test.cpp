/*
 * Checks the catalogue's class registry and model cloning. Registration must follow the editor's
 * class table, with the general settings first. Each registered name must build its own class,
 * whose shallow copy packs every attribute to the same bytes. Type hashes must differ across
 * classes. Clones share, copy and register children as the cases spell out. CatalogueTest gives
 * each test an empty controller.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/VqCatalogueGroups.h"
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "catalogue/settings/VqModelSdk.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace catalogue_test;

namespace {

using RegistryTest = CatalogueTest;

TEST_F(RegistryTest, ClassesRegisterInTheEditorsTableOrder)
{
    const auto& registered = controller().registeredClassNames();
    const auto& order = catalogueClassOrder();
    ASSERT_FALSE(registered.empty());
    EXPECT_EQ(registered.front(), "VqModelGeneralSettings");
    // next moves past each match, so each search starts after the previous name; a name found only
    // earlier in the table fails as out of order.
    auto next = order.begin();
    for (const std::string& name : registered) {
        auto found = std::find(next, order.end(), name);
        ASSERT_NE(found, order.end()) << name << " is missing from the table or registered out of order";
        next = found + 1;
    }
}

TEST_F(RegistryTest, EveryRegisteredNameMakesItsClassAndAnEqualCopy)
{
    for (const std::string& name : controller().registeredClassNames()) {
        SCOPED_TRACE(name);
        auto model = controller().createModel(name);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->className(), name);
        EXPECT_TRUE(model->isKindOf(model->typeHash()));
        EXPECT_TRUE(model->isKindOf(typeHashOf<VqModel>()));
        EXPECT_EQ(model->sharedSelf(), model) << "made through a factory that sets the weak self";

        auto copy = model->clone(false, false);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->className(), name);
        EXPECT_EQ(copy->typeHash(), model->typeHash());
        // Keys come from both models, so packing either finds every attribute name in the key
        // list.
        installKeysFor({model.get(), copy.get()});
        ASSERT_EQ(attributeNames(*copy), attributeNames(*model));
        for (std::size_t i = 0; i < model->attributes().size(); ++i) {
            const VqBaseAttribute& original = *model->attributes()[i];
            const VqBaseAttribute& copied = *copy->attributes()[i];
            EXPECT_EQ(copied.typeHash(), original.typeHash()) << original.name();
            EXPECT_EQ(attributeBytes(copied), attributeBytes(original)) << original.name();
        }
        // Cleared per class so models built for one name do not stay registered into the next.
        controller().clear();
    }
}

TEST_F(RegistryTest, TypeHashesTellEveryRegisteredClassApart)
{
    std::vector<unsigned> hashes;
    for (const std::string& name : controller().registeredClassNames()) {
        hashes.push_back(controller().createModel(name)->typeHash());
    }
    std::sort(hashes.begin(), hashes.end());
    // After sorting, equal hashes sit side by side, so finding no adjacent pair proves every hash
    // distinct.
    EXPECT_EQ(std::adjacent_find(hashes.begin(), hashes.end()), hashes.end());
    EXPECT_TRUE(VqModelGeneralSettings::sharedInstance()->isKindOf(typeHashOf<VqModelGeneralSettings>()));
    EXPECT_FALSE(VqModelGeneralSettings::sharedInstance()->isKindOf(typeHashOf<VqModelSdk>()));
}

class CloneTest : public CatalogueTest {
protected:
    static std::shared_ptr<VqModelSdk> make() { return VqModelController::createModel<VqModelSdk>(); }
    static std::shared_ptr<VqModelSdk> makeRegistered()
    {
        auto model = make();
        controller().addModel(model);
        return model;
    }
};

TEST_F(CloneTest, ShallowSharesChildrenDeepCopiesThem)
{
    auto parent = make();
    auto child = make();
    // The child is added to the parent with the flag set to true.
    parent->addChild(child, true);

    auto shallow = parent->clone(false, false);
    ASSERT_EQ(shallow->children().size(), 1u);
    EXPECT_EQ(shallow->children()[0], child);
    // Even a shallow copy gets a new id.
    EXPECT_NE(shallow->id(), parent->id()) << "a copy always gets a new id";

    auto deep = parent->clone(true, false);
    ASSERT_EQ(deep->children().size(), 1u);
    EXPECT_NE(deep->children()[0], child);
    EXPECT_EQ(deep->children()[0]->className(), child->className());
}

TEST_F(CloneTest, CopiesAreRegisteredOnlyWhereTheirSourceIs)
{
    struct Case {
        bool sourceRegistered;
        bool registerCopy;
        bool copyRegistered;
    };
    // The copy is registered only when its source is registered and registration is asked for; the
    // other three combinations leave it unregistered.
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        controller().clear();
        auto parent = c.sourceRegistered ? makeRegistered() : make();
        auto registeredChild = make();
        parent->addChild(registeredChild, true);
        // The first child is registered and the second is not; their deep copies follow each
        // child's own registration, whatever the parent or flag.
        controller().addModel(registeredChild);
        parent->addChild(make(), true);

        auto copy = parent->clone(true, c.registerCopy);
        EXPECT_EQ(controller().isRegistered(*copy), c.copyRegistered)
            << c.sourceRegistered << c.registerCopy;
        ASSERT_EQ(copy->children().size(), 2u);
        EXPECT_TRUE(controller().isRegistered(*copy->children()[0])) << "deep child copies follow their source";
        EXPECT_FALSE(controller().isRegistered(*copy->children()[1]));
    }
}

TEST_F(CloneTest, ASharedChildIsCopiedOnceUnderEachParent)
{
    auto root = make();
    auto left = make();
    auto right = make();
    auto shared = make();
    root->addChild(left, true);
    root->addChild(right, true);
    left->addChild(shared, true);
    // The same model is a child of both left and right; the deep copy holds a separate copy under
    // each, shared by neither.
    right->addChild(shared, true);

    auto copy = root->clone(true, false);
    ASSERT_EQ(copy->children().size(), 2u);
    const auto& leftCopy = copy->children()[0]->children();
    const auto& rightCopy = copy->children()[1]->children();
    ASSERT_EQ(leftCopy.size(), 1u);
    ASSERT_EQ(rightCopy.size(), 1u);
    EXPECT_NE(leftCopy[0], shared);
    EXPECT_NE(leftCopy[0], rightCopy[0]);
}

} // namespace
