/*
 * While the slide runs, the owner's first physics fixture is replaced by one built from the
 * slide's collision shape, its movement is disabled, it is made visible and the slide animation is
 * shown. A button press starts the slide and a release ends it; a press that arrives while
 * movement is disabled is remembered, and update starts the slide once movement returns while the
 * button is still held. The count of fixture replacements taken at the swap tells end whether
 * another override has replaced the fixture since, in which case restoring is left to that
 * override.
 */
#include "objects/components/VqComponentSlide.h"

#include "catalogue/behaviour/VqModelComponentSlide.h"
#include "catalogue/objects/VqModelObject.h"
#include "model/VqAssert.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/base/VqPObjectAsset.h"
#include "objects/base/VqPhysicsUserData.h"
#include "services/VqPInputController.h"
#include "services/VqSound.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

namespace {

// A fixture of `shape` on `asset`'s body at the asset's scale, carrying the asset; null
// when the shape is missing or makes no valid fixture.
b2Fixture* createFixture(VqPObjectAsset& asset, const std::shared_ptr<VqModelPolygon>& shape)
{
    if (shape == nullptr) {
        return nullptr;
    }
    // The fixture is scaled by the asset's current x and y scale.
    b2FixtureDef definition = shape->fixtureDef(asset.getScaleX(), asset.getScaleY());
    setPhysicsOwner(definition.userData, &asset);
    return createShapedFixture(asset.body(), definition);
}

} // namespace

VqComponentSlide::VqComponentSlide() = default;

VqComponentSlide::~VqComponentSlide()
{
    if (VqPInputController* controller = VqPInputController::existingController()) {
        controller->unsubscribeAction(this);
    }
    if (m_animation != nullptr) {
        m_animation->release();
    }
}

const VqModelComponentSlide& VqComponentSlide::slideModel() const
{
    return static_cast<const VqModelComponentSlide&>(*model());
}

void VqComponentSlide::setModel(std::shared_ptr<VqModel> model)
{
    VqComponent::setModel(std::move(model));
    const VqModelComponentSlide& slide = slideModel();
    // Both the pressed and the released action from any sender drive the slide; other events
    // subscribe nothing here.
    if (slide.event() == "kEventButton") {
        VqPInputController* controller = VqPInputController::sharedController();
        using Callback = VqPInputController::Callback;
        controller->subscribeAction(kVqActionButtonPressed, this, static_cast<Callback>(&VqComponentSlide::onPressed),
                                    VqPInputController::kAnySender);
        controller->subscribeAction(kVqActionButtonReleased, this, static_cast<Callback>(&VqComponentSlide::onReleased),
                                    VqPInputController::kAnySender);
    }
    if (const auto sound = slide.slideSound()) {
        m_sound = std::make_unique<VqSound>(sound, this);
    }
}

void VqComponentSlide::setOwner(VqPObject* owner)
{
    VqComponent::setOwner(owner);
    const auto animationModel = slideModel().animation();
    if (owner == nullptr || animationModel == nullptr) {
        return;
    }
    // The reference `new` gives is the component's own.
    m_animation = new VqPAnimationObject(animationModel, owner, true);
    m_animation->setZOrder(owner->getZOrder());
    owner->addChild(m_animation);
    m_animation->setVisible(false);
}

void VqComponentSlide::onPressed(CCObject*)
{
    start();
}

void VqComponentSlide::onReleased(CCObject*)
{
    end();
}

void VqComponentSlide::start()
{
    VqPObject* object = owner();
    if (object == nullptr || object->isGone()) {
        return;
    }
    // Recorded before the movement check so that update can start the slide later while the button
    // stays held.
    m_pressed = true;
    // Another component, a move for one, has disabled movement, so the slide waits.
    if (!object->isMovementEnabled()) {
        return;
    }
    setActive(true);
    object->setMovementEnabled(false);
    object->setVisible(true);
    if (auto* asset = dynamic_cast<VqPObjectAsset*>(object); asset != nullptr && asset->body() != nullptr) {
        swapInSlideFixture(*asset);
    }
    if (m_sound) {
        m_sound->play(false, false);
    }
}

void VqComponentSlide::swapInSlideFixture(VqPObjectAsset& asset)
{
    b2Body* body = asset.body();
    // Input arrives between physics steps; inside one, Box2D would abort on the swap.
    VQ_ASSERT(!body->GetWorld()->IsLocked(), "a slide swaps fixtures only outside the physics step");
    // Only the first fixture in the body's list is removed; any others stay.
    if (b2Fixture* first = body->GetFixtureList()) {
        body->DestroyFixture(first);
    }
    m_slideFixture = createFixture(asset, slideModel().collisionShape());
    // Snapshot compared in restoreAssetFixture to detect a later replacement.
    m_replacementsAtSwap = asset.fixtureReplacements();
}

void VqComponentSlide::end()
{
    // Cleared even when the slide never started, which cancels a waiting start.
    m_pressed = false;
    if (!isActive()) {
        return;
    }
    setActive(false);
    VqPObject* object = owner();
    object->setMovementEnabled(true);
    object->setVisible(false);
    if (auto* asset = dynamic_cast<VqPObjectAsset*>(object); asset != nullptr && asset->body() != nullptr) {
        restoreAssetFixture(*asset);
    }
    m_slideFixture = nullptr;
    if (m_sound) {
        m_sound->stop();
    }
}

void VqComponentSlide::restoreAssetFixture(VqPObjectAsset& asset)
{
    // A jump, a move, a landing or a death animation that replaced the first fixture
    // took the slide's with it (its block may already hold the newer fixture); that
    // override puts the asset's shape back itself when it goes.
    if (asset.fixtureReplacements() != m_replacementsAtSwap) {
        return;
    }
    b2Body* body = asset.body();
    VQ_ASSERT(!body->GetWorld()->IsLocked(), "a slide swaps fixtures only outside the physics step");
    if (m_slideFixture != nullptr) {
        body->DestroyFixture(m_slideFixture);
    }
    const auto placement = castToModelObject(asset.model());
    // The shape comes from the placement model; with none, createFixture returns null and no
    // fixture is added back.
    createFixture(asset, placement != nullptr ? placement->collisionShape() : nullptr);
}

void VqComponentSlide::update(float)
{
    if (m_animation != nullptr) {
        // Visibility follows the active flag every frame, so start and end need not show or hide
        // the animation.
        m_animation->setVisible(isActive());
    }
    // Pressed during a move, the slide starts on the first update after that move re-enables
    // movement.
    if (!isActive() && m_pressed && owner() != nullptr && owner()->isMovementEnabled()) {
        start();
    }
}

void VqComponentSlide::stateChanged()
{
    if (owner() == nullptr || !owner()->isGone()) {
        return;
    }
    // Only the component's own state is reset here; the owner's movement flag and fixtures are
    // left as they are.
    if (isActive()) {
        m_pressed = false;
        setActive(false);
        m_slideFixture = nullptr;
        if (m_animation != nullptr) {
            m_animation->setVisible(false);
        }
    }
    // The sound stops whether or not the slide was active.
    if (m_sound) {
        m_sound->stop();
    }
}
