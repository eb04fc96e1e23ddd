/*
 * Declares the menu screen's editor attributes in one static table, creates them for a new screen
 * and binds them for a copy, and answers ad, music and mute questions from those attributes. The
 * free functions look screens up in the model controller's registry by child membership, by class
 * hash plus "Key", or as a node's first screen child. registerKeyedScreen sets the key before it
 * adds the screen, so a later key lookup finds it.
 */
#include "catalogue/screens/VqModelScreen.h"

#include "catalogue/VqCatalogueServices.h"
#include "model/VqModelController.h"
#include "services/VqLog.h"

// Built once on first call and shared by every screen; each entry pairs a member pointer with the
// attribute's name and, where one is given, its default.
const auto& VqModelScreen::attributeTable()
{
    using Self = VqModelScreen;
    static const VqAttributeTable table{
        vqAttribute(&Self::m_key, "Key"),
        vqAttribute(&Self::m_adBanner, "Ad Banner"),
        vqAttribute(&Self::m_enableBannerAd, "Enable Banner Ad"),
        vqAttribute(&Self::m_adInterstitial, "Ad Interstitial"),
        vqAttribute(&Self::m_enableInterstitialAd, "Enable Interstitial Ad"),
        vqAttribute(&Self::m_adBannerFrequency, "Ad Banner Freq.", 1.0f),
        vqAttribute(&Self::m_adInterstitialsFrequency, "Ad Interstitials Freq.", 1.0f),
        vqAttribute(&Self::m_music, "Music"),
        vqAttribute(&Self::m_loopMusic, "Loop Music", true),
        vqAttribute(&Self::m_stopBgmOnDeath, "Stop BGM on Death"),
        vqAttribute(&Self::m_backgroundScene, "Background Scene"),
        vqAttribute(&Self::m_idleAnimationLoop, "Idle Animation Loop"),
        vqAttribute(&Self::m_openAnimationFrames, "Open Animation Frames", 40),
        vqAttribute(&Self::m_idleAnimationFrames, "Idle Animation Frames", 40),
        vqAttribute(&Self::m_closeAnimationFrames, "Close Animation Frames"),
        vqAttribute(&Self::m_muted, "Muted"),
    };
    return table;
}

VqModelScreen::VqModelScreen(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelScreen::VqModelScreen(const VqModelScreen& source)
    : VqModelClass(source), bannerCounter(source.bannerCounter), interstitialCounter(source.interstitialCounter)
{
    attributeTable().bind(*this);
}

void VqModelScreen::setMusic(const std::shared_ptr<VqModelSound>& sound)
{
    // The attribute pointers stay null until the table fills them; when there is none, the call
    // does nothing.
    if (m_music) {
        m_music->setValue(sound, false);
    }
}

void VqModelScreen::setMuted(bool muted)
{
    if (m_muted) {
        m_muted->setValue(muted);
    }
}

bool VqModelScreen::shouldShowBanner() const
{
    // Ad removal wins over the counter and the banner setting.
    if (catalogueServices().isRemoveAds()) {
        return false;
    }
    // With frequency 3: at counter 1, 3 > 2 and no banner shows; at counter 2, 3 > 3 is false and
    // the banner may show. Widening to long long keeps counter + 1 from overflowing at INT_MAX.
    if (adBannerFrequency() > static_cast<long long>(bannerCounter) + 1) {
        return false;
    }
    if (attributeValue(m_adBanner) == "kNoAds") {
        return false;
    }
    VqLog("[VqBaseModelScreen] banner will show for: %s", key().c_str());
    return true;
}

std::shared_ptr<VqModelScreen> findScreenContainingModel(const std::shared_ptr<VqModel>& model)
{
    // The first match in registry order wins.
    for (const auto& screen : VqModelController::sharedInstance()->getModels<VqModelScreen>()) {
        if (screen->hasChild(model)) {
            return screen;
        }
    }
    return nullptr;
}

std::shared_ptr<VqModelScreen> findKeyedScreen(unsigned typeHash, const std::string& key)
{
    for (const auto& model : VqModelController::sharedInstance()->modelsOfType(typeHash)) {
        // The unchecked cast relies on typeHash naming a screen class, as findOrCreateKeyedScreen
        // passes with typeHashOf<T>().
        auto screen = std::static_pointer_cast<VqModelScreen>(model);
        if (screen->key() == key) {
            return screen;
        }
    }
    return nullptr;
}

void registerKeyedScreen(const std::shared_ptr<VqModelScreen>& screen, const std::string& key)
{
    // The key is set before addModel, so the screen is findable by key once it is registered; if
    // there is no "Key" attribute, the screen is still registered, just unkeyed.
    if (auto* keyAttribute = screen->attributeOfClass<VqAttributeString>("Key")) {
        keyAttribute->setValue(key, true);
    }
    VqModelController::sharedInstance()->addModel(screen, -1);
}

std::shared_ptr<VqModelScreen> screenOfNode(const VqModel& node)
{
    // The first child in child order that modelKindCast accepts.
    for (const auto& child : node.children()) {
        if (auto screen = modelKindCast<VqModelScreen>(child)) {
            return screen;
        }
    }
    return nullptr;
}
