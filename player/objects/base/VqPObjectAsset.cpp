#include "objects/base/VqPObjectAsset.h"

#include "catalogue/assets/VqModelObjectAsset.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/fieldobjects/VqModelObjectMirror.h"
#include "catalogue/media/VqModelPolygon.h"
#include "catalogue/objects/VqModelObject.h"
#include "model/VqModel.h"
#include "objects/base/VqPhysicsUserData.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/powerups/VqPObjectAssetMirror.h"
#include "objects/powerups/VqPObjectAssetPowerup.h"
#include "screens/VqPGameplaySettings.h"
#include "services/VqLog.h"
#include "services/VqPInputController.h"
#include "services/VqSound.h"

#include <box2d/b2_world.h>

#include <cmath>

namespace {

constexpr float kMetresPerPoint = 0.05f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kBodyDensity = 0.1f;

// Idle state at time 0: the model's own values.
constexpr float kPlacementTime = 0.0f;

bool isFinite(const CCPoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

VqPObjectAsset* createCharacter(const std::shared_ptr<VqModelObjectAssetCharacter>& model)
{
    if (!model->hasValidCollisionShape()) {
        VqLog("VqPObjectAsset: character '%s' has no usable asset or collision shape; not placed",
              model->name().c_str());
        return nullptr;
    }
    auto* character = new VqPObjectAssetCharacter(model);
    VqPInputController::sharedController()->addCharacter(character);
    VqLog("character created");
    return character;
}

} // namespace

VqPObjectAsset::VqPObjectAsset(std::shared_ptr<VqModel> model) : VqPObject(std::move(model))
{
    placeFromModel();
}

VqPObjectAsset::~VqPObjectAsset()
{
    // Only a body built here: a body handed over with setBody belongs to whoever made it.
    if (b2Body* body = this->body(); body != nullptr && m_ownsBody) {
        // Partners are not told of an object already half gone.
        clearPhysicsOwner(body);
        body->GetWorld()->DestroyBody(body);
        forgetBody();
    }
}

VqPObjectAsset* VqPObjectAsset::create(const std::shared_ptr<VqModel>& model)
{
    VqPObjectAsset* object = nullptr;
    if (auto character = modelCast<VqModelObjectAssetCharacter>(model)) {
        object = createCharacter(character);
    } else if (modelCast<VqModelObjectAssetPowerup>(model)) {
        object = new VqPObjectAssetPowerup(model);
    } else if (modelCast<VqModelObjectMirror>(model)) {
        object = new VqPObjectAssetMirror(model);
    } else if (modelKindCast<VqModelObjectAsset>(model)) {
        object = new VqPObjectAsset(model);
    }
    if (object != nullptr) {
        object->autorelease();
    }
    return object;
}

void VqPObjectAsset::placeFromModel()
{
    const auto placed = castToModelObject(model());
    if (placed == nullptr) {
        return;
    }
    const CCPoint position = placed->position(kPlacementTime, kVqStateIdle);
    const float rotation = placed->rotation(kPlacementTime, kVqStateIdle);
    const CCPoint scale = placed->scale(kPlacementTime, kVqStateIdle);
    if (isFinite(position)) {
        setPosition(position);
    }
    if (std::isfinite(rotation)) {
        setRotation(rotation);
    }
    if (isFinite(scale)) {
        setScaleX(scale.x);
        setScaleY(scale.y);
    }
}

bool VqPObjectAsset::needsNoBody() const
{
    return m_collisionType == 0 && m_destroyType == 0 && m_linearVelocity.x == 0.0f && m_linearVelocity.y == 0.0f &&
           m_angularVelocity == 0.0f && m_linearMovement && !isSpawner();
}

void VqPObjectAsset::createPhysicsBody(b2World* world, bool onlyWhenNeeded)
{
    if (world == nullptr || body() != nullptr || getScaleX() == 0.0f || getScaleY() == 0.0f ||
        (onlyWhenNeeded && needsNoBody())) {
        return;
    }
    const auto placed = castToModelObject(model());
    const auto shape = placed != nullptr ? placed->collisionShape() : nullptr;
    if (shape == nullptr || shape->isEmpty()) {
        return;
    }
    b2FixtureDef fixture = shape->fixtureDef(getScaleX(), getScaleY());
    const VqPGameplaySettings& settings = VqPGameplaySettings::shared();
    fixture.density = kBodyDensity;
    fixture.friction = settings.friction();
    fixture.restitution = settings.restitution();
    fixture.isSensor = m_collisionType == 0;
    setPhysicsOwner(fixture.userData, this);

    const CCAffineTransform transform = nodeToParentTransform();
    b2BodyDef definition;
    definition.type = b2_staticBody;
    definition.position.Set(transform.tx * kMetresPerPoint, transform.ty * kMetresPerPoint);
    definition.angle = -getRotation() * kRadiansPerDegree;
    setPhysicsOwner(definition.userData, this);
    b2Body* made = world->CreateBody(&definition);
    if (createShapedFixture(made, fixture) == nullptr) {
        world->DestroyBody(made);
        return;
    }
    made->SetSleepingAllowed(false);
    setBody(made);
    m_ownsBody = true;
}

void VqPObjectAsset::setSpawning(bool spawning)
{
    m_spawning = spawning;
}

// Placeholders until each concern is built.
void VqPObjectAsset::beginContact(VqPObject*, b2Contact*, bool) {}
void VqPObjectAsset::endContact(VqPObject*, b2Contact*) {}
void VqPObjectAsset::preSolve(VqPObject*, b2Contact*, const b2Manifold*) {}
void VqPObjectAsset::setMoveDirection(const CCPoint&) {}
void VqPObjectAsset::spawnCopy() {}
float VqPObjectAsset::wakeUpDistance() { return 1000.0f; }
float VqPObjectAsset::sleepDistance() { return 0.0f; }
void VqPObjectAsset::updateLocalBounds() {}
bool VqPObjectAsset::isSolid() { return true; }
void VqPObjectAsset::setAnimation(int, VqPAnimationObject*, std::shared_ptr<VqModelPolygon>) {}
void VqPObjectAsset::removeAnimation(int, VqPAnimationObject*, std::shared_ptr<VqModelPolygon>) {}
void VqPObjectAsset::adoptNode(VqPAnimationObject*) {}
void VqPObjectAsset::releaseNode(VqPAnimationObject*) {}
void VqPObjectAsset::update(float dt) { VqPObject::update(dt); }
void VqPObjectAsset::setVisible(bool visible) { VqPObject::setVisible(visible); }
void VqPObjectAsset::setState(int state) { VqPObject::setState(state); }
void VqPObjectAsset::applyContactDamage(VqPObjectAsset*, VqPObjectAsset*) {}
CCPoint VqPObjectAsset::positionInWorldLayer() const { return getPosition(); }
float VqPObjectAsset::distanceAheadOfCharacter() const { return 0.0f; }
float VqPObjectAsset::distanceFromScreenCentre() const { return 0.0f; }
void VqPObjectAsset::updateLoopSound(float) {}
void VqPObjectAsset::addObserver(int, CCObject*, VqAssetEventHandler) {}
void VqPObjectAsset::removeObserver(CCObject*) {}
VqPAnimationObject* VqPObjectAsset::currentAnimation() const { return nullptr; }
std::shared_ptr<VqModelPolygon> VqPObjectAsset::currentShape() const { return nullptr; }
std::shared_ptr<VqModelPolygon> VqPObjectAsset::shapeInUse() const { return nullptr; }
void VqPObjectAsset::replaceFirstFixture(const std::shared_ptr<VqModelPolygon>&) {}
