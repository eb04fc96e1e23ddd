// Buttons built from their models on a headless director: their images and touch area,
// the "Interval" over repeated builds, the keyboard binding and its lifetime, what a
// disabled button ignores, touch emulation, the autohide fade and the opacity, and a
// click that rebuilds the buttons bound to its own key.
#include "CleanRun.h"
#include "SpriteFixture.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/media/VqModelSound.h"
#include "catalogue/media/VqModelSprite.h"
#include "catalogue/screens/VqModelScreen.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqModelController.h"
#include "objects/widgets/VqObjectModelHolder.h"
#include "objects/widgets/VqPObjectButton.h"
#include "screens/VqPScreen.h"
#include "services/VqPInputController.h"
#include "services/VqSound.h"

#include "director/CCDirector.h"
#include "dispatch/CCTouch.h"
#include "dispatch/CCTouchDispatcher.h"
#include "menus/CCMenu.h"
#include "nodes/CCScene.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Key code the tests bind buttons to; 0x51 elsewhere serves only as a second, different key.
constexpr int kKeyP = 0x50;

// Receives clicks, presses and releases, in order.
class Listener : public CCObject {
public:
    void onClick(CCObject*) { record("click"); }
    void onPress(CCObject*) { record("press"); }
    void onRelease(CCObject*) { record("release"); }

    // Number of recorded events equal to `event`.
    int count(const std::string& event) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    std::vector<std::string> events;
    // Runs inside the click callback, letting a test change the menu while a release is still
    // being dispatched.
    std::function<void()> onClickAction;

private:
    // The event is recorded before the action runs, so `count` already sees the click that
    // triggered it.
    void record(const char* event)
    {
        events.emplace_back(event);
        if (events.back() == "click" && onClickAction) {
            onClickAction();
        }
    }
};

class ButtonWidgetTest : public CleanRunTest {
protected:
    // Setting SDL's dummy audio driver once, before any test, lets sounds be created and counted
    // with no audio device.
    static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

    void SetUp() override
    {
        CleanRunTest::SetUp();
        // Each `mainLoop` advances 0.25 s, so four frames make one second; the autohide tests rely
        // on this.
        director()->setFixedDeltaTime(0.25f);
        scene = CCScene::create();
        screen = new VqPScreen(VqModelController::createModel<VqModelScreen>());
        // The scene takes ownership through `addChild`, so the screen is autoreleased rather than
        // deleted by the test.
        screen->autorelease();
        scene->addChild(screen);
        menu = CCMenu::create();
        // With the menu at the origin, a button's position is also its GL position, which `tap`
        // uses.
        menu->setPosition(CCPointZero);
        screen->addChild(menu);
        director()->runWithScene(scene);
        // One frame runs so the scene is up before any test places a button.
        director()->mainLoop();
    }

    static CCDirector* director() { return CCDirector::sharedDirector(); }

    static std::shared_ptr<VqModelSpriteContainer> container(int frames)
    {
        // Frames are 40 by 30, which becomes the content size of a button that has an image.
        return cachedSpriteContainer(frames, CCSize(40, 30));
    }

    // A button model with no "Image", bound to `key`.
    static std::shared_ptr<VqModelObjectButton> buttonModel(int key = -1)
    {
        auto model = VqModelController::createModel<VqModelObjectButton>();
        // A key of -1 is the default; the key-binding test shows that it binds nothing.
        static_cast<VqAttributeKey*>(model->attribute("Keyboard Key"))->setValue(key);
        return model;
    }

    static void setFloat(VqModel& model, const char* name, float value)
    {
        static_cast<VqAttributeFloat*>(model.attribute(name))->setValue(value);
    }

    static std::shared_ptr<VqModelSound> setSound(VqModel& model, const char* name)
    {
        auto sound = VqModelController::createModel<VqModelSound>();
        // The new sound model is returned so that `soundsOf` can count how many times it played.
        static_cast<VqAttributeSound*>(model.attribute(name))->setValue(sound, true);
        return sound;
    }

    // The model's button on the screen's menu, updated every frame; null when not built.
    VqPObjectButton* placed(const std::shared_ptr<VqModelObjectButton>& model)
    {
        // Gives null when the model's "Interval" skips this build. Scheduling the update lets each
        // `mainLoop` drive touch emulation, autohide and opacity.
        VqPObjectButton* button = VqPObjectButton::createFromModel(model, screen);
        if (button != nullptr) {
            button->setTarget(&listener, menu_selector(Listener::onClick));
            menu->addChild(button);
            button->scheduleUpdate();
        }
        return button;
    }

    static void runFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            director()->mainLoop();
        }
    }

    // A tap at a GL point.
    void tap(float x, float y)
    {
        // The dispatcher takes view coordinates, so the GL point is converted first; a begin and
        // an end at the same point make one tap.
        const CCPoint view = director()->convertToUI(CCPoint(x, y));
        finger.setTouchInfo(0, view.x, view.y);
        CCTouchDispatcher* dispatcher = director()->getTouchDispatcher();
        dispatcher->touchesBegan({&finger}, nullptr);
        dispatcher->touchesEnded({&finger}, nullptr);
    }

    static int soundsOf(const std::shared_ptr<VqModelSound>& model)
    {
        // Counts the live sounds created from this model, one for each time it played.
        const auto& sounds = VqSound::sounds();
        return static_cast<int>(
            std::count_if(sounds.begin(), sounds.end(), [&](const VqSound* sound) { return sound->model() == model; }));
    }

    static const std::vector<VqPObjectButton*>& registered(int key)
    {
        return VqPInputController::registeredButtons()[key];
    }

    CCScene* scene = nullptr;
    VqPScreen* screen = nullptr;
    CCMenu* menu = nullptr;
    // A plain member, not autoreleased; every button placed by the fixture targets it unless a
    // test says otherwise.
    Listener listener;
    CCTouch finger;
};

TEST_F(ButtonWidgetTest, ABareOrEmptyImageIsAnInvisibleHundredPointSquareThatClicks)
{
    const struct {
        const char* name;
        int frames; // -1: no "Image" at all
    } cases[] = {{"no Image", -1}, {"an Image container without sprites", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = buttonModel();
        if (c.frames >= 0) {
            model->setImage(container(c.frames), true);
        }
        VqPObjectButton* button = placed(model);
        ASSERT_NE(button, nullptr);
        // With no image, or an image holding no sprites, the button still gets a 100 by 100 size
        // and a single transparent pixel as its normal look.
        EXPECT_EQ(button->getContentSize(), CCSize(100, 100));
        auto* normal = dynamic_cast<CCSprite*>(button->getNormalImage());
        ASSERT_NE(normal, nullptr);
        EXPECT_EQ(normal->getContentSize(), CCSize(100, 100));
        EXPECT_EQ(normal->getTexture()->getPixels(), (std::vector<unsigned char>{0, 0, 0, 0}));
        EXPECT_EQ(button->getSelectedImage(), nullptr);
        EXPECT_EQ(button->getDisabledImage(), nullptr);

        button->setPosition(CCPoint(200, 200));
        listener.events.clear();
        // From (200,200), x 251 falls outside and (249,249) inside. This fits a square centred on
        // the position and spanning 150 to 250 on each axis.
        tap(251, 200);
        EXPECT_EQ(listener.count("click"), 0) << "outside the square";
        tap(249, 249);
        EXPECT_EQ(listener.count("click"), 1);
        // Removing the button lets the next case start with an empty menu.
        menu->removeChild(button);
    }
}

TEST_F(ButtonWidgetTest, AnImageGivesTheNormalTheSelectedAndTheDisabledLooks)
{
    const struct {
        const char* name;
        bool imageSelected;
        ccColor3B selectedColour;
    } cases[] = {{"tinted copy", false, ccc3(128, 128, 128)}, {"own selected image", true, ccc3(255, 255, 255)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = buttonModel();
        model->setImage(container(2), true);
        if (c.imageSelected) {
            static_cast<VqAttributeSprite*>(model->attribute("Image Selected"))->setValue(container(1), true);
        }
        // A first build fills the engine's caches.
        menu->removeChild(placed(model));
        runFrames(1);
        // Counted only after the first build and one frame, so whatever the engine caches on first
        // use does not show as a leak.
        const std::size_t before = CCObject::liveCount();
        {
            VqPObjectButton* button = placed(model);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getContentSize(), CCSize(40, 30));
            auto* normal = static_cast<CCSprite*>(button->getNormalImage());
            auto* selected = static_cast<CCSprite*>(button->getSelectedImage());
            auto* disabled = static_cast<CCSprite*>(button->getDisabledImage());
            ASSERT_NE(selected, nullptr);
            ASSERT_NE(disabled, nullptr);
            EXPECT_EQ(normal->getColor(), ccc3(255, 255, 255));
            // Without "Image Selected", the selected look is the image tinted grey at 128; with
            // one, it is untinted. The disabled look is always tinted at 60.
            EXPECT_EQ(selected->getColor(), c.selectedColour);
            EXPECT_EQ(disabled->getColor(), ccc3(60, 60, 60));
            EXPECT_NE(normal->getActionByTag(VqModelSpriteContainer::kAnimationActionTag), nullptr)
                << "two frames play";
            menu->removeChild(button);
        }
        // One frame after removal lets autoreleased objects go before the live count is compared.
        runFrames(1);
        EXPECT_EQ(CCObject::liveCount(), before) << "the builder keeps no image";
    }
}

TEST_F(ButtonWidgetTest, TheIntervalDecidesWhichOfSixBuildsMakeAButtonAndWhetherAClickHidesIt)
{
    const struct {
        float interval;
        std::string built; // one character per build: B built, - not
        bool clickHides;
    } cases[] = {
        {0.0f, "BBBBBB", false},
        {0.5f, "BBBBBB", true},
        {3.0f, "-B--B-", true},
        {NAN, "BBBBBB", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        auto model = buttonModel();
        setFloat(*model, "Interval", c.interval);
        // Restarts the interval count, so each case numbers its six builds from the start.
        model->resetInterval();
        std::string built;
        for (int build = 0; build < 6; ++build) {
            VqPObjectButton* button = placed(model);
            built += button != nullptr ? 'B' : '-';
            if (button == nullptr) {
                continue;
            }
            listener.events.clear();
            button->activate();
            EXPECT_EQ(listener.count("click"), 1);
            EXPECT_EQ(button->isVisible(), !c.clickHides);
            menu->removeChild(button);
        }
        EXPECT_EQ(built, c.built);
    }
}

TEST_F(ButtonWidgetTest, AUsedButtonIsNotBuiltAgainUntilItsNextCountedBuild)
{
    auto model = buttonModel();
    setFloat(*model, "Interval", 1.0f);
    model->resetInterval();
    VqPObjectButton* button = placed(model);
    ASSERT_NE(button, nullptr);
    button->activate();
    // Pressing marks the button used, so the interval is no longer due.
    EXPECT_FALSE(model->isIntervalDue()) << "used";
    // Even so, the next placement builds, because that build is counted and clears the use.
    EXPECT_NE(placed(model), nullptr) << "the next build counts and clears the use";
}

TEST_F(ButtonWidgetTest, AKeyBindsTheButtonForItsLifeAndMinusOneBindsNothing)
{
    // 0 is an ordinary key that binds like any other; only -1 leaves the registry empty.
    for (int key : {-1, 0, kKeyP}) {
        SCOPED_TRACE(key);
        // The registry is cleared so each pass sees only its own button.
        VqPInputController::registeredButtons().clear();
        VqPObjectButton* button = placed(buttonModel(key));
        ASSERT_NE(button, nullptr);
        if (key == -1) {
            EXPECT_TRUE(VqPInputController::registeredButtons().empty());
        } else {
            EXPECT_EQ(registered(key), std::vector<VqPObjectButton*>{button});
        }
        // The button carries its model in a holder set as its user object.
        auto* holder = dynamic_cast<VqObjectModelHolder*>(button->getUserObject());
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->model(), button->model());

        menu->removeChild(button);
        // One frame after removal lets the button be destroyed, after which every key's list is
        // empty: the binding lasts exactly as long as the button.
        runFrames(1);
        for (const auto& [boundKey, buttons] : VqPInputController::registeredButtons()) {
            EXPECT_TRUE(buttons.empty()) << "key " << boundKey;
        }
    }
}

TEST_F(ButtonWidgetTest, ANewModelMovesTheKeyBinding)
{
    VqPObjectButton* button = placed(buttonModel(kKeyP));
    ASSERT_NE(button, nullptr);
    // Giving the button a model with another key moves its single registration from P to that key.
    button->setModel(buttonModel(0x51));
    EXPECT_TRUE(registered(kKeyP).empty());
    EXPECT_EQ(registered(0x51), std::vector<VqPObjectButton*>{button});
}

TEST_F(ButtonWidgetTest, ADisabledButtonIgnoresItsKeyAndTouchEmulationAndPlaysNoSound)
{
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        auto model = buttonModel(kKeyP);
        const auto click = setSound(*model, "Click Sound");
        const auto release = setSound(*model, "Release Sound");
        VqPObjectButton* button = placed(model);
        ASSERT_NE(button, nullptr);
        button->setEnabled(enabled);
        listener.events.clear();

        // Pressing the key reports true whether or not the button is enabled; only an enabled
        // button becomes selected.
        EXPECT_EQ(VqPInputController::pressButtonsForKey(kKeyP, screen), true);
        EXPECT_EQ(button->isSelected(), enabled);
        VqPInputController::releaseButtonsForKey(kKeyP, screen);
        // Raising touch emulation to 1.0 presses the button on its next update, and dropping it to
        // 0.0 releases it.
        setFloat(*model, "Touch Emulation", 1.0f);
        button->update(0.0f);
        EXPECT_EQ(button->isSelected(), enabled) << "pressed by emulation";
        setFloat(*model, "Touch Emulation", 0.0f);
        button->update(0.0f);

        // Enabled, the key and the emulation make two clicks, each playing one click sound and one
        // release sound; disabled, there are none.
        EXPECT_EQ(listener.count("click"), enabled ? 2 : 0);
        EXPECT_EQ(soundsOf(click), enabled ? 2 : 0);
        EXPECT_EQ(soundsOf(release), enabled ? 2 : 0);
        menu->removeChild(button);
        runFrames(1);
    }
}

TEST_F(ButtonWidgetTest, TouchEmulationPressesOnceAndClicksWhenItFalls)
{
    auto model = buttonModel();
    VqPObjectButton* button = placed(model);
    ASSERT_NE(button, nullptr);
    // A value of 0.5 held for three frames keeps the button pressed with no click. Falling to 0.4
    // releases it within two frames and clicks exactly once.
    setFloat(*model, "Touch Emulation", 0.5f);
    runFrames(3);
    EXPECT_TRUE(button->isSelected());
    EXPECT_TRUE(listener.events.empty()) << "held, not clicked";
    setFloat(*model, "Touch Emulation", 0.4f);
    runFrames(2);
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(listener.events, std::vector<std::string>{"click"});
}

TEST_F(ButtonWidgetTest, PressAndReleaseGoToTheirListenerInsteadOfAClick)
{
    VqPObjectButton* button = placed(buttonModel(kKeyP));
    ASSERT_NE(button, nullptr);
    // While a press-release target is set, a key press and its release reach it as "press" and
    // "release", and no click is sent.
    button->setPressReleaseTarget(&listener, menu_selector(Listener::onPress), menu_selector(Listener::onRelease));
    VqPInputController::pressButtonsForKey(kKeyP, screen);
    VqPInputController::releaseButtonsForKey(kKeyP, screen);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"press", "release"}));

    // Setting a click target afterwards clears the press and release selectors.
    button->setTarget(&listener, menu_selector(Listener::onClick));
    listener.events.clear();
    VqPInputController::pressButtonsForKey(kKeyP, screen);
    VqPInputController::releaseButtonsForKey(kKeyP, screen);
    EXPECT_EQ(listener.events, std::vector<std::string>{"click"}) << "a click target clears press and release";
}

TEST_F(ButtonWidgetTest, AutohideFadesEveryImageOverTwoSecondsAndStopsTheOpacity)
{
    const struct {
        float autohide;
        int opacityAfterFourSeconds;
    } cases[] = {{1.0f, 0}, {0.0f, 255}, {-1.0f, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autohide);
        auto model = buttonModel();
        model->setImage(container(1), true);
        setFloat(*model, "Autohide", c.autohide);
        VqPObjectButton* button = placed(model);
        ASSERT_NE(button, nullptr);
        runFrames(16);
        for (CCNode* image : {button->getNormalImage(), button->getSelectedImage(), button->getDisabledImage()}) {
            EXPECT_EQ(static_cast<CCSprite*>(image)->getOpacity(), c.opacityAfterFourSeconds);
        }
        menu->removeChild(button);
    }
}

TEST_F(ButtonWidgetTest, AutohideHalfWayAndNoOpacityAfterwards)
{
    auto model = buttonModel();
    model->setImage(container(1), true);
    setFloat(*model, "Autohide", 1.0f);
    VqPObjectButton* button = placed(model);
    ASSERT_NE(button, nullptr);
    auto* normal = static_cast<CCSprite*>(button->getNormalImage());
    // Four frames is one second, and the images are still opaque.
    runFrames(4);
    EXPECT_EQ(normal->getOpacity(), 255) << "1.0 s: the fade starts";
    // Nine frames in, 2.25 s, the opacity is within 1 of 127.
    runFrames(5);
    EXPECT_NEAR(normal->getOpacity(), 127, 1) << "half way through the fade";
    // Once the fade has begun, setting the model's opacity has no effect, and five more frames
    // reach 0.
    setFloat(*model, "Opacity", 1.0f);
    runFrames(5);
    EXPECT_EQ(normal->getOpacity(), 0) << "the model's opacity no longer applies";
}

// A file's opacity that is no number shows the button fully, as a background layer does.
TEST_F(ButtonWidgetTest, OpacityIsTheModelsClampedAndTruncatedToAByte)
{
    const struct {
        float opacity;
        int expected;
    } cases[] = {{1.0f, 255}, {0.5f, 127}, {0.999f, 254}, {0.0f, 0}, {NAN, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opacity);
        auto model = buttonModel();
        model->setImage(container(1), true);
        VqPObjectButton* button = placed(model);
        ASSERT_NE(button, nullptr);
        setFloat(*model, "Opacity", c.opacity);
        button->update(0.0f);
        EXPECT_EQ(static_cast<CCSprite*>(button->getNormalImage())->getOpacity(), c.expected);
        EXPECT_EQ(static_cast<CCSprite*>(button->getSelectedImage())->getOpacity(), c.expected);
        menu->removeChild(button);
    }
}

// "P" on the pause button and on the resume button: one release closes the overlay that
// held the pause button and opens the one holding the resume button.
TEST_F(ButtonWidgetTest, AReleaseThatRebuildsTheButtonsOfItsKeyPressesOnlyTheOldOnes)
{
    VqPObjectButton* pause = placed(buttonModel(kKeyP));
    VqPObjectButton* overlay = placed(buttonModel(kKeyP));
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(overlay, nullptr);
    Listener overlayListener;
    overlay->setTarget(&overlayListener, menu_selector(Listener::onClick));
    // After this frame the menu is the only owner of both buttons, so removing them inside the
    // click can free them.
    runFrames(1); // the menu alone owns them now

    VqPObjectButton* resume = nullptr;
    Listener resumeListener;
    // The pause click removes both P buttons and places a new resume button on P while the release
    // is still being dispatched.
    listener.onClickAction = [&] {
        menu->removeChild(overlay);
        menu->removeChild(pause);
        resume = placed(buttonModel(kKeyP));
        resume->setTarget(&resumeListener, menu_selector(Listener::onClick));
    };
    // Only the pause button clicks. The overlay, removed before its turn, and the resume button,
    // added during the release, get nothing.
    EXPECT_TRUE(VqPInputController::releaseButtonsForKey(kKeyP, screen));
    EXPECT_EQ(listener.count("click"), 1) << "pause";
    EXPECT_EQ(overlayListener.count("click"), 0) << "closed by the pause";
    EXPECT_EQ(resumeListener.count("click"), 0) << "opened during the release";
    EXPECT_EQ(registered(kKeyP), std::vector<VqPObjectButton*>{resume}) << "the closed buttons are gone";

    listener.onClickAction = nullptr;
    // With the action cleared, the next release reaches the resume button alone.
    EXPECT_TRUE(VqPInputController::releaseButtonsForKey(kKeyP, screen));
    EXPECT_EQ(resumeListener.count("click"), 1);
}

} // namespace
