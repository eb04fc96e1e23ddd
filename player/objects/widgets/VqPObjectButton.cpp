/*
 * A menu sprite button that can carry a model. selected plays the click sound and calls the press
 * selector. unselected calls the release selector. activate plays the release sound, may hide the
 * button, then runs the base target. With a model, update places the button, sets its opacity,
 * fades it out after a delay, and plays emulated touches. setModel binds the button to the model's
 * keyboard key, and the destructor unbinds it.
 */
#include "objects/widgets/VqPObjectButton.h"

#include "objects/widgets/VqObjectModelHolder.h"
#include "objects/widgets/VqWidgetPlacement.h"
#include "screens/VqPScreen.h"
#include "services/VqPInputController.h"
#include "services/VqSound.h"

#include "catalogue/buttons/VqModelObjectButton.h"

#include "actions/CCActionFade.h"
#include "actions/CCActionRepeat.h"
#include "base/CCArray.h"

namespace {

// This is the length of the autohide fade, in seconds.
constexpr float kFadeOutSeconds = 2.0f;
// A model's "Keyboard Key" that binds the button to no key.
constexpr int kNoKey = -1;

// A click or release sound: an effect played once, deleting itself when done.
void playEffect(const std::shared_ptr<VqModelSound>& sound)
{
    if (sound) {
        VqSound::playAndForget(sound, nullptr, false, false);
    }
}

} // namespace

VqPObjectButton::VqPObjectButton() = default;

VqPObjectButton::~VqPObjectButton()
{
    unregisterKey();
}

VqPObjectButton* VqPObjectButton::create(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage)
{
    auto* button = new VqPObjectButton();
    button->autorelease();
    // The button is autoreleased before init, so after a failed init the autorelease pool frees
    // it.
    if (!button->initWithNormalSprite(normalImage, selectedImage, disabledImage, nullptr, nullptr)) {
        return nullptr;
    }
    return button;
}

VqPObjectButton* VqPObjectButton::create(std::shared_ptr<VqModelObjectButton> model, CCNode* normalImage,
                                         CCNode* selectedImage)
{
    VqPObjectButton* button = create(normalImage, selectedImage, nullptr);
    if (button != nullptr) {
        button->setModel(std::move(model));
    }
    return button;
}

void VqPObjectButton::setTarget(CCObject* target, SEL_MenuHandler selector)
{
    // Plain target mode clears the press and release selectors, so a button switched from
    // press-release mode no longer calls them.
    CCMenuItem::setTarget(target, selector);
    m_listener = target;
    m_pressSelector = nullptr;
    m_releaseSelector = nullptr;
}

void VqPObjectButton::setPressReleaseTarget(CCObject* listener, SEL_MenuHandler pressSelector,
                                            SEL_MenuHandler releaseSelector)
{
    // The base item gets the listener but no selector, so only the press and release selectors
    // reach the listener.
    CCMenuItem::setTarget(listener, nullptr);
    m_listener = listener;
    m_pressSelector = pressSelector;
    m_releaseSelector = releaseSelector;
}

void VqPObjectButton::keyPressed()
{
    // A key press and release act like a touch: the press selects, and the release unselects and
    // then clicks. A disabled button ignores both.
    if (isEnabled()) {
        selected();
    }
}

void VqPObjectButton::keyReleased()
{
    if (isEnabled()) {
        unselected();
        activate();
    }
}

void VqPObjectButton::selected()
{
    // A disabled button neither plays its click sound nor calls the press selector.
    if (!isEnabled()) {
        return;
    }
    CCMenuItemSprite::selected();
    if (m_model) {
        playEffect(m_model->clickSound());
    }
    callListener(m_pressSelector);
}

void VqPObjectButton::unselected()
{
    if (!isEnabled()) {
        return;
    }
    CCMenuItemSprite::unselected();
    callListener(m_releaseSelector);
}

void VqPObjectButton::activate()
{
    if (m_model) {
        if (isEnabled()) {
            playEffect(m_model->releaseSound());
        }
        // Not-a-number is no 0 either: such a button hides too.
        if (m_model->interval() != 0.0f) {
            // After a click with a nonzero interval, the model is marked used and the button hides
            // before the base activation calls its target.
            m_model->markUsed();
            setVisible(false);
        }
    }
    CCMenuItemSprite::activate();
}

void VqPObjectButton::callListener(SEL_MenuHandler selector)
{
    // Nothing is called unless both the listener and the selector are set.
    if (m_listener != nullptr && selector != nullptr) {
        (m_listener->*selector)(this);
    }
}

void VqPObjectButton::update(float dt)
{
    if (!m_model) {
        return;
    }
    m_clock += dt;
    // The fade runs once, because m_faded blocks any repeat, and a delay of 0 or less never fades
    // the button. For example, with a delay of 3 the fade starts on the first frame whose clock
    // reaches 3.
    if (m_autohideDelay > 0.0f && isVisible() && !m_faded && m_clock >= m_autohideDelay) {
        fadeOut();
    }
    placeFromModel(*this, *m_model, m_clock, m_transitionState, m_model->isStickToEdge());
    // Once the button has faded, the model's opacity is no longer applied, so it cannot undo the
    // fade actions.
    if (!m_faded) {
        setSpritesOpacity(*this, m_model->opacity(m_clock, m_transitionState));
    }
    // Last: a click may remove the button from its screen.
    emulateTouch();
}

void VqPObjectButton::fadeOut()
{
    for (CCObject* child : *getChildren()) {
        // Each child runs its own fade.
        static_cast<CCNode*>(child)->runAction(CCRepeat::create(CCFadeOut::create(kFadeOutSeconds), 1));
    }
    m_faded = true;
}

void VqPObjectButton::emulateTouch()
{
    const bool touching = m_model->touchEmulation(m_clock, m_transitionState);
    const bool wasTouching = m_touchEmulated;
    m_touchEmulated = touching;
    // Only a change in the emulated touch acts: a rising edge selects, and a falling edge
    // unselects and clicks. The new state is stored even while the button is disabled, so enabling
    // it later does not replay an old edge.
    if (touching == wasTouching || !isEnabled()) {
        return;
    }
    // Held for the press or click: either may end the button's screen.
    retain();
    if (touching) {
        selected();
    } else {
        unselected();
        activate();
    }
    release();
}

void VqPObjectButton::setModel(std::shared_ptr<VqModelObjectButton> model)
{
    // A button left bound under the previous model's key would outlive its registration.
    unregisterKey();
    m_model = std::move(model);
    if (!m_model) {
        return;
    }
    // The holder set as the user object lets a receiver of this button as sender tell which model
    // it came from.
    setUserObject(VqObjectModelHolder::create(m_model));
    if (m_model->keyboardKey() != kNoKey) {
        // The bound key is stored, so unregistering uses the same key even after the model
        // changes.
        m_boundKey = m_model->keyboardKey();
        VqPInputController::registerButton(*m_boundKey, this);
    }
}

void VqPObjectButton::unregisterKey()
{
    // This is reached from the destructor and from setModel. It does nothing when no key is bound.
    if (m_boundKey) {
        VqPInputController::unregisterButton(*m_boundKey, this);
        m_boundKey.reset();
    }
}

void VqPObjectButton::resetClock()
{
    m_clock = 0.0f;
}

void VqPObjectButton::setAutohideDelay(float seconds)
{
    m_autohideDelay = seconds;
}

void VqPObjectButton::setTransitionState(int state)
{
    m_transitionState = state;
}

void VqPObjectButton::restartAnimation()
{
    // A restart only resets the clock; the transition state is kept.
    resetClock();
}

VqPScreen* VqPObjectButton::parentScreen() const
{
    // Walks up the ancestors and returns the nearest VqPScreen, or null when no ancestor is one.
    for (CCNode* node = getParent(); node != nullptr; node = node->getParent()) {
        if (auto* screen = dynamic_cast<VqPScreen*>(node)) {
            return screen;
        }
    }
    return nullptr;
}
