// VqModelScreen: one menu screen as the editor defines it: its "Key" (the name screens
// are opened by), ads, music, open/idle/close animation timing, and the objects that
// stand on it (its children that are objects, kept in the order they were added). The
// screens show ads through the two counters this model keeps for them. The game-field
// screen (VqModelScreenScene) builds on it.
//
// Also here: finding a screen by key (made and registered when missing), the menu
// screen that holds a model, and the screen of a screen-graph node.
#pragma once

#include "catalogue/VqChildListModel.h"
#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/objects/VqModelCompound.h"
#include "catalogue/objects/VqModelObject.h"
#include "catalogue/media/VqModelSound.h"
#include "catalogue/VqSaturatingInt.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqAttributeString.h"
#include "model/VqMakeModel.h"

#include <memory>
#include <string>
#include <vector>

class VqModelScreen
    : public VqModelClass<VqModelScreen, VqChildListModel<VqModelCompound, VqModelObject, &castToModelObject>,
                          VqModelCompound> {
public:
    static constexpr const char kClassName[] = "VqModelScreen";

    explicit VqModelScreen(const std::string& name = "");
    // Takes the attributes and the ad counters; the object list fills as children are added.
    VqModelScreen(const VqModelScreen& source);

    // True when the model is a direct child of this screen.
    virtual bool containsModel(const std::shared_ptr<VqModel>& model) const { return hasChild(model); }
    // The objects that stand on the screen, in the order they were added.
    virtual std::vector<std::shared_ptr<VqModelObject>> objects() const { return typedChildren(); }

    const std::string& key() const { return attributeValue(m_key); }
    bool enableBannerAd() const { return attributeValue(m_enableBannerAd); }
    bool enableInterstitialAd() const { return attributeValue(m_enableInterstitialAd); }
    // Show an ad on every n-th request.
    int adBannerFrequency() const { return saturatingInt(attributeValue(m_adBannerFrequency)); }
    int adInterstitialsFrequency() const { return saturatingInt(attributeValue(m_adInterstitialsFrequency)); }
    std::shared_ptr<VqModelSound> music() const { return attributeValue(m_music); }
    // Notifies when the sound changed.
    void setMusic(const std::shared_ptr<VqModelSound>& sound);
    bool loopMusic() const { return attributeValue(m_loopMusic); }
    bool stopBgmOnDeath() const { return attributeValue(m_stopBgmOnDeath); }
    bool idleAnimationLoop() const { return attributeValue(m_idleAnimationLoop); }
    int openAnimationFrames() const { return attributeValue(m_openAnimationFrames); }
    int idleAnimationFrames() const { return attributeValue(m_idleAnimationFrames); }
    int closeAnimationFrames() const { return attributeValue(m_closeAnimationFrames); }
    bool isMuted() const { return attributeValue(m_muted); }
    // Notifies when the value changed.
    void setMuted(bool muted);

    // True (and logged) when ads were not removed, the banner's turn has come
    // ("Ad Banner Freq." at most the counter + 1) and "Ad Banner" is not "kNoAds".
    bool shouldShowBanner() const;
    // Ad requests since the last banner or interstitial shown.
    int bannerCounter = 0;
    int interstitialCounter = 0;

private:
    static const auto& attributeTable();

    VqAttributeString* m_key = nullptr;
    VqAttributeStringList* m_adBanner = nullptr;
    VqAttributeBool* m_enableBannerAd = nullptr;
    VqAttributeStringList* m_adInterstitial = nullptr;
    VqAttributeBool* m_enableInterstitialAd = nullptr;
    VqAttributeFloat* m_adBannerFrequency = nullptr;
    VqAttributeFloat* m_adInterstitialsFrequency = nullptr;
    VqAttributeSound* m_music = nullptr;
    VqAttributeBool* m_loopMusic = nullptr;
    VqAttributeBool* m_stopBgmOnDeath = nullptr;
    VqAttributeStringList* m_backgroundScene = nullptr;
    VqAttributeBool* m_idleAnimationLoop = nullptr;
    VqAttributeInt* m_openAnimationFrames = nullptr;
    VqAttributeInt* m_idleAnimationFrames = nullptr;
    VqAttributeInt* m_closeAnimationFrames = nullptr;
    VqAttributeBool* m_muted = nullptr;
};

// The screen of a screen-graph node: its first child that is a screen; empty when none.
std::shared_ptr<VqModelScreen> screenOfNode(const VqModel& node);

// The first registered menu screen (exactly VqModelScreen, never a game-field screen)
// that has the model as a direct child; empty when none.
std::shared_ptr<VqModelScreen> findScreenContainingModel(const std::shared_ptr<VqModel>& model);

// The first registered model of exactly the class of `typeHash` (a screen class)
// whose "Key" is `key`; empty when none has it.
std::shared_ptr<VqModelScreen> findKeyedScreen(unsigned typeHash, const std::string& key);
// Gives a screen made for `key` that key and registers it.
void registerKeyedScreen(const std::shared_ptr<VqModelScreen>& screen, const std::string& key);

// The first registered model of exactly class T whose "Key" is `key`; when none has it,
// a new T keyed so and registered.
template <class T>
std::shared_ptr<T> findOrCreateKeyedScreen(const std::string& key)
{
    if (auto found = findKeyedScreen(typeHashOf<T>(), key)) {
        return std::static_pointer_cast<T>(found);
    }
    auto screen = makeModel<T>();
    registerKeyedScreen(screen, key);
    return screen;
}

// The menu screen of that key, made and registered when missing.
inline std::shared_ptr<VqModelScreen> findOrCreateScreen(const std::string& key)
{
    return findOrCreateKeyedScreen<VqModelScreen>(key);
}
