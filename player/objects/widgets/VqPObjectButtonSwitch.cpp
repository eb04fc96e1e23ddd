/*
 * A toggle button whose on/off state lives in the shared switch-state table under its model id.
 * setModel and each press load the stored value first, and a press then flips it, fires action 11
 * or 12 through the input controller and writes it back. The release only plays the release sound.
 */
#include "objects/widgets/VqPObjectButtonSwitch.h"

#include "objects/widgets/VqButtonCreation.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "screens/VqSwitchStates.h"
#include "services/VqPInputController.h"
#include "services/VqSound.h"

namespace {

constexpr int kSwitchedOn = 11;
constexpr int kSwitchedOff = 12;

void playEffect(const std::shared_ptr<VqModelSound>& sound)
{
    if (sound) {
        VqSound::playAndForget(sound, nullptr, false, false);
    }
}

} // namespace

VqPObjectButtonSwitch* VqPObjectButtonSwitch::create(CCNode* normalImage, CCNode* selectedImage,
                                                     CCNode* disabledImage)
{
    return initCreatedButton(new VqPObjectButtonSwitch(), normalImage, selectedImage, disabledImage);
}

void VqPObjectButtonSwitch::setModel(std::shared_ptr<VqModelObjectButton> model)
{
    VqPObjectButton::setModel(std::move(model));
    takeStoredState();
}

void VqPObjectButtonSwitch::takeStoredState()
{
    if (!model()) {
        return;
    }
    // Without an entry, m_isOn keeps its current value, which is true on a new switch.
    const auto stored = switchStates().find(model()->id());
    if (stored != switchStates().end()) {
        m_isOn = stored->second;
    }
}

void VqPObjectButtonSwitch::selected()
{
    CCMenuItemSprite::selected();
    // Loading before the flip respects a value written by another switch with the same model id.
    takeStoredState();
    if (isEnabled() && model()) {
        playEffect(model()->clickSound());
    }
    m_isOn = !m_isOn;
    VqPInputController::sharedController()->fireAction(this, m_isOn ? kSwitchedOn : kSwitchedOff, 0);
    if (model()) {
        switchStates()[model()->id()] = m_isOn;
    }
}

void VqPObjectButtonSwitch::unselected()
{
    CCMenuItemSprite::unselected();
    if (isEnabled() && model()) {
        playEffect(model()->releaseSound());
    }
}
