/*
 * Tests the plain screen model: its 17 attributes in pack order and their defaults, and when a
 * banner ad is due. Screens are found or made by key, and game fields are looked up by name in
 * their own pool. A screen lists only its object children, and the lookup of the screen holding a
 * model skips game fields. Shallow copies share the objects and keep the ad counters.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/buttons/VqModelObjectImage.h"
#include "catalogue/screens/VqModelScreen.h"
#include "catalogue/screens/VqModelScreenScene.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

using ScreenTest = CatalogueTest;

// The same 17 names lead a game field's attribute list.
const std::vector<std::string> kScreenNames = {
    "Name",          "Key",        "Ad Banner",         "Enable Banner Ad",    "Ad Interstitial",
    "Enable Interstitial Ad",      "Ad Banner Freq.",   "Ad Interstitials Freq.", "Music",
    "Loop Music",    "Stop BGM on Death", "Background Scene", "Idle Animation Loop", "Open Animation Frames",
    "Idle Animation Frames",       "Close Animation Frames", "Muted"};

TEST_F(ScreenTest, NewScreenHasItsDefaultsInPackOrder)
{
    auto screen = VqModelController::createModel<VqModelScreen>();
    EXPECT_EQ(attributeNames(*screen), kScreenNames);
    EXPECT_EQ(screen->adBannerFrequency(), 1);
    EXPECT_EQ(screen->adInterstitialsFrequency(), 1);
    EXPECT_TRUE(screen->loopMusic());
    EXPECT_EQ(screen->openAnimationFrames(), 40);
    EXPECT_EQ(screen->idleAnimationFrames(), 40);
    EXPECT_EQ(screen->closeAnimationFrames(), 0);
    EXPECT_FALSE(screen->isMuted());
    EXPECT_EQ(screen->music(), nullptr);
}

TEST_F(ScreenTest, BannerShowsOnItsTurnUnlessAdsAreOffOrRemoved)
{
    bool adsRemoved = false;
    // The removed-ads check reads adsRemoved by reference, so each table row can switch it.
    catalogueServices().isRemoveAds = [&] { return adsRemoved; };
    auto screen = VqModelController::createModel<VqModelScreen>();
    auto* frequency = screen->attributeOfClass<VqAttributeFloat>("Ad Banner Freq.");
    auto* banner = screen->attributeOfClass<VqAttributeStringList>("Ad Banner");
    const struct {
        float frequency;
        int counter;
        const char* banner;
        bool removed;
        bool shows;
    } kCases[] = {
        {1, 0, "", false, true},
        {2, 0, "", false, false},
        {2, 1, "", false, true},
        {2.7f, 1, "", false, true},
        {-2.7f, 0, "", false, true},
        {1, 0, "kNoAds", false, false},
        {1, 0, "kNoAdsAtAll", false, true},
        {1, 0, "kNoAd", false, true},
        {1, 0, "", true, false},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(testing::Message() << row.frequency << " " << row.counter << " " << row.banner);
        frequency->setValue(row.frequency);
        banner->setValue(row.banner, true);
        screen->bannerCounter = row.counter;
        adsRemoved = row.removed;
        EXPECT_EQ(screen->shouldShowBanner(), row.shows);
    }
    frequency->setValue(-2.7f);
    // Truncation goes toward zero: -2.7 reads as -2, not -3.
    EXPECT_EQ(screen->adBannerFrequency(), -2);
}

TEST_F(ScreenTest, ScreensAreFoundOrMadeByTheirKey)
{
    auto shop = findOrCreateScreen("Shop");
    EXPECT_TRUE(controller().isRegistered(*shop));
    EXPECT_EQ(shop->key(), "Shop");
    // A second lookup returns the registered screen instead of making another, as the count of 1
    // confirms.
    EXPECT_EQ(findOrCreateScreen("Shop"), shop);
    EXPECT_EQ(controller().getModels<VqModelScreen>().size(), 1u);
    EXPECT_NE(findOrCreateScreen("shop"), shop) << "keys match byte for byte";
    EXPECT_EQ(controller().getModels<VqModelScreen>().size(), 2u);

    // A game field named "Shop" is made even though a screen keyed "Shop" exists, because fields
    // are looked up only among fields.
    auto field = VqModelScreenScene::findByName("Shop");
    EXPECT_NE(modelCast<VqModelScreen>(field), shop) << "game fields are looked up among game fields";
    EXPECT_EQ(VqModelScreenScene::findByName("Shop"), field);
    EXPECT_EQ(controller().getModels<VqModelScreenScene>().size(), 1u);
}

TEST_F(ScreenTest, ObjectsAndTheScreenHoldingAModel)
{
    auto shop = findOrCreateScreen("Shop");
    auto field = VqModelScreenScene::findByName("Forest");
    auto image = VqModelController::createModel<VqModelObjectImage>();
    auto loose = VqModelController::createModel<VqModelObjectImage>();
    shop->addChild(VqModelController::createModel<VqModelSound>(), true);
    shop->addChild(image, true);
    field->addChild(loose, true);
    // The sound child is held but not listed, since objects keeps only object models.
    EXPECT_EQ(shop->objects(), (std::vector<std::shared_ptr<VqModelObject>>{image})) << "only objects are listed";
    EXPECT_TRUE(shop->containsModel(image));
    EXPECT_EQ(findScreenContainingModel(image), shop);
    // A model inside a game field gets nullptr, because game fields are never searched.
    EXPECT_EQ(findScreenContainingModel(loose), nullptr) << "game fields are never answered";

    auto copy = std::static_pointer_cast<VqModelScreen>(shop->clone(false, false));
    EXPECT_EQ(copy->objects(), shop->objects());
    shop->bannerCounter = 3;
    auto counted = std::static_pointer_cast<VqModelScreen>(shop->clone(false, false));
    // bannerCounter, a runtime field, survives a shallow clone.
    EXPECT_EQ(counted->bannerCounter, 3) << "copies keep the ad counters";
    shop->removeChild(image, true);
    EXPECT_TRUE(shop->objects().empty());
}

} // namespace
