// A power-up's construction from its model, its destruction, and the queries and
// engine operations it overrides.
#include "objects/powerups/VqPObjectAssetPowerup.h"

#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/media/VqModelFont.h"
#include "labels/CCLabelBMFont.h"
#include "model/VqModelController.h"
#include "objects/base/VqPAnimationObject.h"
#include "services/VqSound.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>
#include <optional>

namespace {

constexpr float kPlacementTime = 0.0f;

// The idle animation's frame size, measured once per run from the first power-up that
// has an idle animation and then used for every power-up.
std::optional<CCSize>& measuredFrameSize()
{
    static std::optional<CCSize> size;
    return size;
}

std::shared_ptr<VqModelFont> firstFont()
{
    const auto fonts = VqModelController::sharedInstance()->getModels<VqModelFont>();
    return fonts.empty() ? nullptr : fonts.front();
}

} // namespace

void VqPObjectAssetPowerup::forgetMeasuredSize()
{
    measuredFrameSize().reset();
}

VqPObjectAssetPowerup::VqPObjectAssetPowerup(std::shared_ptr<VqModel> model)
    : VqPObjectAsset(model), m_powerupModel(modelKindCast<VqModelObjectAssetPowerup>(model))
{
    if (m_powerupModel == nullptr) {
        // Not a power-up placement: the plain values of one, which does nothing.
        m_powerupModel = std::make_shared<VqModelObjectAssetPowerup>();
    }
    const VqModelObjectAssetPowerup& placed = *m_powerupModel;
    VqPObjectAssetPowerup::setTypeFlags(kVqTypePowerup);
    setLinearMovement(true);
    setCollisionType(kCharacterCollision);

    m_idleAnimation = makeAnimation(placed.idleAnimation());
    if (m_idleAnimation != nullptr) {
        m_idleAnimation->setOpacityFactor(placed.opacity(kPlacementTime, kVqStateIdle));
        addChild(m_idleAnimation);
    }
    m_startAnimation = makeAnimation(placed.startAnimation());
    if (m_startAnimation != nullptr) {
        m_startAnimation->setVisible(false);
        m_startAnimation->setZOrder(placed.zDepth());
        if (!placed.startAnimation()->loop()) {
            m_startAnimation->setEndCallback(&VqPObjectAssetPowerup::onStartAnimationEnd, this);
        }
    }
    makeLabel(m_coinLabel, placed.rewardCoins(), placed.showCoinReward());
    makeLabel(m_pointsLabel, placed.rewardPoints(), placed.showPointsReward());

    const std::string& placement = placed.animationPlacement();
    m_followsCharacter = placement == "kPowerupCharacterConstraint";
    m_followsScreen = placement == "kPowerupScreenConstraint";
    const std::string& type = placed.powerupType();
    m_exclusive = type != "kPowerupCoin" && type != "kPowerupNone";
    m_remainingTime = placed.duration();
}

VqPObjectAssetPowerup::~VqPObjectAssetPowerup()
{
    if (m_startSound != nullptr) {
        m_startSound->finishHook = nullptr;
    }
    // Torn down with its field, the effect ends in silence: no later frame would retire
    // an end sound started now.
    if (m_activated) {
        endEffect();
    }
    // Off the collector before the release, so its lists never keep a freed node.
    if (m_collector != nullptr) {
        takeStartAnimationOffCollector();
        m_collector->removeObserver(this);
    }
    if (m_startAnimation != nullptr) {
        m_startAnimation->clearEndCallback();
    }
    releaseHeld(m_idleAnimation);
    releaseHeld(m_startAnimation);
}

std::string VqPObjectAssetPowerup::powerupTypeName() const
{
    return m_powerupModel->powerupType();
}

// Retained here.
VqPAnimationObject* VqPObjectAssetPowerup::makeAnimation(const std::shared_ptr<VqModelAnimation>& animation) const
{
    return animation != nullptr ? new VqPAnimationObject(animation, nullptr, true) : nullptr;
}

void VqPObjectAssetPowerup::makeLabel(RewardLabel& label, int reward, bool show)
{
    if (reward < 1 || !show) {
        return;
    }
    const auto font = firstFont();
    if (font == nullptr) {
        return;
    }
    label.label = font->createLabel();
    label.label->setVisible(false);
    label.label->setAnchorPoint(CCPoint(0.5f, 0.5f));
    label.label->setPosition(CCPoint());
    addChild(label.label);
    // The child list holds it now; the creator's reference goes.
    label.label->release();
}

void VqPObjectAssetPowerup::setVisible(bool visible)
{
    VqPObjectAsset::setVisible(visible);
    const auto isHiddenChild = [this](const CCNode* node) {
        return node != nullptr && node->getParent() == this && !node->isVisible();
    };
    if (!visible) {
        for (CCNode* node : {static_cast<CCNode*>(m_idleAnimation), static_cast<CCNode*>(m_startAnimation)}) {
            if (node != nullptr) {
                node->setVisible(false);
            }
        }
    } else if (isHiddenChild(m_startAnimation)) {
        m_startAnimation->setVisible(true);
    } else if (isHiddenChild(m_idleAnimation)) {
        m_idleAnimation->setVisible(true);
    }
}

CCRect VqPObjectAssetPowerup::boundingRect()
{
    if (!measuredFrameSize() && m_idleAnimation != nullptr) {
        measuredFrameSize() = m_idleAnimation->boundingRect().size;
    }
    const CCSize frame = measuredFrameSize().value_or(CCSize());
    const CCPoint centre = positionInWorldLayer();
    const float width = frame.width * std::fabs(getScaleX());
    const float height = frame.height * std::fabs(getScaleY());
    return CCRect(centre.x - width / 2, centre.y - height / 2, width, height);
}

void VqPObjectAssetPowerup::wakeUp()
{
    if (body() != nullptr) {
        VqPObjectAsset::wakeUp();
    }
}

bool VqPObjectAssetPowerup::castsShadow()
{
    return m_idleAnimation != nullptr && m_idleAnimation->isVisible() && m_idleAnimation->frameCount() > 0 &&
           m_idleAnimation->getParent() == this;
}

void VqPObjectAssetPowerup::setMovementEnabled(bool enabled)
{
    if (!enabled && state() == kVqStateMoving) {
        return;
    }
    VqPObjectAsset::setMovementEnabled(enabled);
}

void VqPObjectAssetPowerup::createPhysicsBody(b2World* world, bool onlyWhenNeeded)
{
    if (m_idleAnimation == nullptr) {
        return;
    }
    VqPObjectAsset::createPhysicsBody(world, onlyWhenNeeded);
    // A zero scale or an empty shape leaves no body, or one without a fixture.
    if (body() != nullptr && body()->GetFixtureList() != nullptr) {
        body()->GetFixtureList()->SetSensor(true);
    }
}
