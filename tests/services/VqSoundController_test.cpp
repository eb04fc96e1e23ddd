// The mute buttons of a stand-in screen drive the two saved flags: what each button
// click does from each state of the flags, how the buttons look, and that muted music
// comes back as the same model with the same loop flag.
#include "SoundTestSupport.h"

#include "objects/widgets/VqPObjectButton.h"
#include "screens/VqPScreen.h"
#include "services/VqLoadingMark.h"
#include "services/VqPSettingsController.h"
#include "services/VqSound.h"
#include "services/VqSoundController.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/screens/VqModelScreen.h"
#include "model/VqAttributeString.h"

#include "audio/SimpleAudioEngine.h"
#include "menus/CCMenu.h"

#include <gtest/gtest.h>

namespace sound_test {
namespace {

// One value for the effects and music mute flags, used both for the saved settings and for how the
// two buttons look, where selected means muted.
struct Flags {
    bool effects;
    bool music;
    bool operator==(const Flags&) const = default;
};

// Lets gtest print Flags in failure messages and in the trace text built with PrintToString.
std::ostream& operator<<(std::ostream& out, const Flags& flags)
{
    return out << "{effects " << flags.effects << ", music " << flags.music << "}";
}

class SoundControllerTest : public SoundTest {
protected:
    // Builds a screen whose one menu holds the three mute buttons and a pause button with an
    // unrelated action. The screen goes to the autorelease pool. init is left to each test, so the
    // flags can be set first.
    void SetUp() override
    {
        SoundTest::SetUp();
        m_screenModel = VqModelController::createModel<VqModelScreen>();
        m_screen = new VqPScreen(m_screenModel);
        m_screen->autorelease();
        m_menu = CCMenu::create();
        m_screen->addChild(m_menu);
        m_muteAll = addButton("kMuteAllSound");
        m_muteEffects = addButton("kMuteSoundEffects");
        m_muteMusic = addButton("kMuteBackgroundMusic");
        addButton("kPauseButton");
    }

    // The Action attribute is set before the button is created from the model, with two empty
    // nodes passed in. The menu then holds the button, and the returned pointer is only borrowed.
    VqPObjectButton* addButton(const std::string& action)
    {
        auto model = VqModelController::createModel<VqModelObjectButton>();
        dynamic_cast<VqAttributeString*>(model->attribute("Action"))->setValue(action, true);
        VqPObjectButton* button = VqPObjectButton::create(model, CCNode::create(), CCNode::create());
        m_menu->addChild(button);
        return button;
    }

    // Writes both flags to the shared settings controller, which the screen reads when it binds.
    static void setFlags(Flags flags)
    {
        VqPSettingsController::sharedInstance()->setEffectsMuted(flags.effects);
        VqPSettingsController::sharedInstance()->setMusicMuted(flags.music);
    }

    static Flags flags()
    {
        const VqPSettingsController& settings = *VqPSettingsController::sharedInstance();
        return {settings.isEffectsMuted(), settings.isMusicMuted()};
    }

    // Reads the selected state of the effects and music buttons in the same order as Flags.
    Flags looks() const { return {m_muteEffects->isSelected(), m_muteMusic->isSelected()}; }

    VqSoundController& controller() const { return *m_screen->soundController(); }

    std::shared_ptr<VqModelScreen> m_screenModel;
    VqPScreen* m_screen = nullptr;
    CCMenu* m_menu = nullptr;
    VqPObjectButton* m_muteAll = nullptr;
    VqPObjectButton* m_muteEffects = nullptr;
    VqPObjectButton* m_muteMusic = nullptr;
};

TEST_F(SoundControllerTest, FindsTheScreensButtonsByAction)
{
    EXPECT_EQ(m_screen->findButtons("kMuteAllSound"), std::vector<VqPObjectButton*>{m_muteAll});
    EXPECT_TRUE(m_screen->findButtons("kNoSuchAction").empty());
}

TEST_F(SoundControllerTest, EachMuteButtonTogglesItsFlagsAndTheButtonsShowThem)
{
    // Mute-all mutes both flags unless both are already muted, in which case it unmutes both. The
    // other buttons toggle only their own flag.
    const struct {
        const char* button;
        Flags before;
        Flags after;
    } cases[] = {
        {"kMuteAllSound", {false, false}, {true, true}},   {"kMuteAllSound", {true, false}, {true, true}},
        {"kMuteAllSound", {false, true}, {true, true}},    {"kMuteAllSound", {true, true}, {false, false}},
        {"kMuteSoundEffects", {false, true}, {true, true}}, {"kMuteSoundEffects", {true, false}, {false, false}},
        {"kMuteBackgroundMusic", {true, false}, {true, true}},
        {"kMuteBackgroundMusic", {false, true}, {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + ::testing::PrintToString(c.before));
        setFlags(c.before);
        // One screen serves all cases, and init runs again per case so the buttons bind to the
        // flags just set.
        ASSERT_TRUE(m_screen->init());
        EXPECT_EQ(looks(), c.before) << "binding shows the saved flags";
        // Mute-all shows selected only when both flags are set.
        EXPECT_EQ(m_muteAll->isSelected(), c.before.effects && c.before.music);

        // Clicks the first button with the case's action, going through findButtons as a real
        // click lookup would.
        m_screen->findButtons(c.button).front()->activate();
        EXPECT_EQ(flags(), c.after);
        EXPECT_EQ(looks(), c.after);
        EXPECT_EQ(m_muteAll->isSelected(), c.after.effects && c.after.music);
    }
}

TEST_F(SoundControllerTest, UnmutedMusicIsTheSameModelWithTheSameLoopFlag)
{
    ASSERT_TRUE(m_screen->init());
    // The music deletes itself and loops. After muting stops it, applyMusicSetting must start a
    // new current music with the same model and loop flag, which shows both were remembered across
    // the mute.
    const auto track = soundOf(2000);
    VqSound* music = new VqSound(track, nullptr);
    music->autoDelete = true;
    music->play(true, true);

    controller().muteMusic();
    EXPECT_FALSE(SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying());
    controller().applyMusicSetting();
    ASSERT_NE(VqSound::currentMusic(), nullptr);
    EXPECT_EQ(VqSound::currentMusic()->model(), track);
    EXPECT_TRUE(VqSound::currentMusic()->isLoop());
    EXPECT_TRUE(SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying());
}

TEST_F(SoundControllerTest, UnmutingWithNothingRememberedPlaysTheScreensOwnMusic)
{
    // With nothing remembered from an earlier mute, unmuting falls back to the music on the
    // screen's own model.
    m_screenModel->setMusic(soundOf(2000));
    ASSERT_TRUE(m_screen->init());
    setFlags({false, true});
    controller().applyMusicSetting();
    ASSERT_NE(VqSound::currentMusic(), nullptr);
    EXPECT_EQ(VqSound::currentMusic()->model(), m_screenModel->music());
}

TEST_F(SoundControllerTest, UnmutingBeforeLoadingHasFinishedScansNoScreenModels)
{
    ASSERT_TRUE(m_screen->init());
    // The music flag is still cleared, but with loading unfinished no music is started at all.
    vqSetLoadingFinished(false);
    setFlags({false, true});
    controller().applyMusicSetting();
    EXPECT_FALSE(flags().music);
    EXPECT_EQ(VqSound::currentMusic(), nullptr);
}

TEST_F(SoundControllerTest, MutingEffectsEndsEveryPlayingEffectThroughItsSound)
{
    ASSERT_TRUE(m_screen->init());
    // One effect deletes itself and one lives on the stack. Muting effects must delete the first
    // and only stop the second, leaving its object usable.
    VqSound* forgotten = new VqSound(soundOf(2000), nullptr);
    forgotten->autoDelete = true;
    forgotten->play(true, false);
    VqSound kept(soundOf(2000), nullptr);
    kept.play(true, false);

    controller().muteEffects();
    EXPECT_FALSE(VqSound::isAlive(forgotten));
    EXPECT_EQ(kept.state(), VqSound::kStopped);
}

} // namespace
} // namespace sound_test
