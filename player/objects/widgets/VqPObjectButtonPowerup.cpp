/*
 * Drives a power-up button from the saved inventory. setModel builds the count and timer labels
 * and starts a refill when the stock is short. Each update hides the button until the run is far
 * enough, enables it by the stock and the holding menu, and refreshes both labels. The plain
 * activation runs on release or, with forced action, on press.
 */
#include "objects/widgets/VqPObjectButtonPowerup.h"

#include "objects/widgets/VqButtonCreation.h"
#include "screens/VqPScreenUi.h"
#include "screens/VqPScreensController.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"

#include "catalogue/VqSaturatingInt.h"
#include "catalogue/assets/VqModelAssetPowerup.h"
#include "catalogue/buttons/VqModelObjectButtonPowerup.h"
#include "catalogue/media/VqModelFont.h"
#include "model/VqModelController.h"

#include "labels/CCLabelBMFont.h"

#include <cstdio>

namespace {

// The timer label stands this far above the count label.
constexpr float kTimerRaise = 30.0f;

VqPSettingsController& settings()
{
    return *VqPSettingsController::sharedInstance();
}

} // namespace

VqPObjectButtonPowerup* VqPObjectButtonPowerup::create(CCNode* normalImage, CCNode* selectedImage,
                                                       CCNode* disabledImage)
{
    return initCreatedButton(new VqPObjectButtonPowerup(), normalImage, selectedImage, disabledImage);
}

std::string VqPObjectButtonPowerup::countdownText(std::uint32_t seconds)
{
    // 3725 seconds give 1 hour, 2 minutes and 5 seconds, "01:02:05"; 360000 give "100:00:00".
    const std::uint32_t hours = seconds / 3600;
    const std::uint32_t minutes = (seconds - hours * 3600) / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", hours, minutes, seconds % 60);
    return text;
}

void VqPObjectButtonPowerup::setModel(std::shared_ptr<VqModelObjectButton> model)
{
    VqPObjectButton::setModel(std::move(model));
    // Labels of an earlier model go first, so a second call does not stack them.
    removeLabels();
    m_powerupModel = modelCast<VqModelObjectButtonPowerup>(VqPObjectButton::model());
    m_selectedPowerup.reset();
    if (!m_powerupModel) {
        return;
    }
    // An unlimited power-up shows no count.
    if (!m_powerupModel->unlimitedUse()) {
        m_countLabel = addLabel(0.0f);
    }
    m_selectedPowerup =
        VqModelController::sharedInstance()->getModelAs<VqModelAssetPowerup>(m_powerupModel->powerupSelectionId());
    if (m_selectedPowerup && m_countLabel != nullptr) {
        showCount(settings().inventoryCount(m_selectedPowerup));
    }
    if (m_powerupModel->refillTimeout() > 0.0f) {
        m_timerLabel = addLabel(kTimerRaise);
        if (m_selectedPowerup &&
            settings().inventoryCount(m_selectedPowerup) < saturatingInt(m_powerupModel->maxRefill())) {
            startRefill();
        }
    }
    // Runs the first update now, so visibility, enabled state and labels are right before the
    // first frame.
    update(0.0f);
}

CCLabelBMFont* VqPObjectButtonPowerup::addLabel(float raise)
{
    const auto font = VqModelController::sharedInstance()->firstModelOfClass<VqModelFont>();
    if (!font) {
        return nullptr;
    }
    CCLabelBMFont* label = font->createLabel();
    label->setAnchorPoint(CCPoint(0.5f, 0.0f));
    // The engine label's option 1: centred lines, the same as left on one line.
    label->setAlignment(kCCTextAlignmentCenter);
    label->setScale(m_powerupModel->labelScale());
    const CCSize& size = getContentSize();
    const CCPoint& offset = m_powerupModel->labelOffset();
    // The label's bottom centre sits at the button's centre, moved by the offset and raise, less
    // the spacing. On a 100 by 60 button with offset (0, 10) and spacing 5, the count label sits
    // at (50, 35) and the timer at (50, 65).
    label->setPosition(CCPoint(size.width * 0.5f + offset.x,
                               offset.y + raise + size.height * 0.5f - m_powerupModel->labelVerticalSpacing()));
    addChild(label);
    // The button holds it now; the creator's reference goes.
    label->release();
    return label;
}

void VqPObjectButtonPowerup::removeLabels()
{
    // Walks the two fields by address, so each is cleared once its label leaves the button.
    for (CCLabelBMFont** label : {&m_countLabel, &m_timerLabel}) {
        if (*label != nullptr) {
            (*label)->removeFromParent();
            *label = nullptr;
        }
    }
}

void VqPObjectButtonPowerup::startRefill()
{
    if (!m_powerupModel || !m_selectedPowerup || !(m_powerupModel->refillTimeout() > 0.0f)) {
        return;
    }
    settings().startRefill(m_selectedPowerup->id(), saturatingInt(m_powerupModel->refillTimeout()),
                           saturatingInt(m_powerupModel->maxRefill()));
}

void VqPObjectButtonPowerup::update(float dt)
{
    // The plain button's update runs first, even without a power-up model.
    VqPObjectButton::update(dt);
    if (!m_powerupModel) {
        return;
    }
    const bool farEnough = isFarEnough();
    setVisible(farEnough);
    // A hidden button, or one without a selected power-up, keeps its enabled state and labels as
    // they were.
    if (!farEnough || !m_selectedPowerup) {
        return;
    }
    const std::int32_t count = settings().inventoryCount(m_selectedPowerup);
    // An empty limited stock disables the button; otherwise it is enabled only when the holding
    // menu allows it.
    if (count <= 0 && !m_powerupModel->unlimitedUse()) {
        setEnabled(false);
    } else if (mayEnable()) {
        setEnabled(true);
    }
    showCount(count);
    showCountdown(count);
}

bool VqPObjectButtonPowerup::isFarEnough() const
{
    const float threshold = m_powerupModel->visibilityThreshold();
    if (!(threshold > 0.0f) || VqPScreensController::sharedInstance()->currentScreen() == nullptr) {
        return true;
    }
    const FloatValueCell& distance = currentScoreRecord().distance;
    // The threshold is a percentage of the best distance: at 50 with a best of 1000, the button
    // shows once this run reaches 500.
    return distance.session >= threshold / 100.0f * distance.best;
}

bool VqPObjectButtonPowerup::mayEnable() const
{
    const auto* menu = dynamic_cast<const VqPScreenUi*>(parentScreen());
    // Outside a heads-up menu, or in one not over a game field, the stock alone decides.
    return menu == nullptr || menu->parentGameField() == nullptr || menu->buttonsEnabled();
}

void VqPObjectButtonPowerup::showCount(std::int32_t count)
{
    if (m_countLabel != nullptr) {
        m_countLabel->setString(std::to_string(count));
    }
}

void VqPObjectButtonPowerup::showCountdown(std::int32_t count)
{
    if (m_timerLabel == nullptr) {
        return;
    }
    // The countdown shows only while the stock is below the refill maximum. The selected power-up
    // is set here because update returns earlier without it.
    const bool refilling = count < saturatingInt(m_powerupModel->maxRefill());
    m_timerLabel->setVisible(refilling);
    if (refilling) {
        m_timerLabel->setString(countdownText(settings().refillSecondsLeft(m_selectedPowerup->id())));
    }
}

bool VqPObjectButtonPowerup::forcesActionOnPress() const
{
    return m_powerupModel && m_powerupModel->forceActionOnPress();
}

void VqPObjectButtonPowerup::selected()
{
    VqPObjectButton::selected();
    if (forcesActionOnPress() && isEnabled()) {
        // Calls the plain activation directly, since this class's own activation does nothing when
        // forcing.
        VqPObjectButton::activate();
    }
}

void VqPObjectButtonPowerup::activate()
{
    if (!forcesActionOnPress()) {
        VqPObjectButton::activate();
    }
}
