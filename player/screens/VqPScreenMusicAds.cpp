// The screen's music and its ads: a banner every "Ad Banner Freq." requests and an
// interstitial every "Ad Interstitials Freq.", counted on the screen model.
#include "screens/VqPScreen.h"

#include "screens/VqPScreenScene.h"
#include "services/VqAdController.h"
#include "services/VqLog.h"
#include "services/VqPSettingsController.h"
#include "services/VqSound.h"

#include "catalogue/screens/VqModelScreen.h"
#include "model/VqModelController.h"

#include "audio/SimpleAudioEngine.h"

namespace {

constexpr const char kStartScreenKey[] = "VqPScreenStart";
constexpr const char kMainMenuKey[] = "VqPScreenMainMenu";

// Plays the screen's music when it has some; false when it has none.
bool playMusicOf(const VqModelScreen& screen)
{
    if (!screen.music()) {
        return false;
    }
    VqSound::playAndForget(screen.music(), nullptr, screen.loopMusic(), true);
    return true;
}

std::shared_ptr<VqModelScreen> mainMenuScreen()
{
    for (const auto& screen : VqModelController::sharedInstance()->getModels<VqModelScreen>()) {
        if (screen->key() == kMainMenuKey) {
            return screen;
        }
    }
    return nullptr;
}

} // namespace

void VqPScreen::stopBackgroundMusic()
{
    SimpleAudioEngine::sharedEngine()->stopBackgroundMusic(false);
}

// The start screen was made before the full load: it takes the music of the start
// screen model that the load registered.
void VqPScreen::playMusic()
{
    if (!m_model) {
        return;
    }
    if (m_model->key() == kStartScreenKey) {
        m_model->setMusic(screenModelNamed(kStartScreenKey)->music());
    }
    if (!playMusicOf(*m_model)) {
        playOverlayMusic();
    }
}

// An overlay without music of its own plays its game field's, else the main menu's.
void VqPScreen::playOverlayMusic()
{
    const VqPScreenScene* field = parentGameField();
    if (field == nullptr || !field->model() || playMusicOf(*field->model())) {
        return;
    }
    if (const auto mainMenu = mainMenuScreen()) {
        playMusicOf(*mainMenu);
    }
}

void VqPScreen::showAds()
{
    if (!m_model || VqPSettingsController::sharedInstance()->isRemoveAds()) {
        return;
    }
    VqModelScreen& model = *m_model;
    VqLog("[%s] ShowAds: isBannerAdEnabled: %i, isInterstitialAdEnabled: %i", model.key().c_str(),
          model.enableBannerAd(), model.enableInterstitialAd());
    ++model.bannerCounter;
    if (model.bannerCounter >= model.adBannerFrequency() && model.enableBannerAd()) {
        model.bannerCounter = 0;
        VqAdController::sharedInstance()->showBanner();
    } else if (!model.enableBannerAd()) {
        VqAdController::sharedInstance()->hideBanner();
    }
    if (m_skipNextAds) {
        m_skipNextAds = false;
        return;
    }
    ++model.interstitialCounter;
    if (model.interstitialCounter >= model.adInterstitialsFrequency() && model.enableInterstitialAd()) {
        model.interstitialCounter = 0;
        VqAdController::sharedInstance()->showInterstitial(nullptr);
    }
}

bool VqPScreen::shouldShowBanner() const
{
    return m_model && m_model->shouldShowBanner();
}

void VqPScreen::hideAds()
{
    VqLog("[%s] hide ads", m_model ? m_model->key().c_str() : "");
    VqAdController::sharedInstance()->hideBanner();
}

void VqPScreen::stopMusicAndHideAds()
{
    stopBackgroundMusic();
    hideAds();
}
