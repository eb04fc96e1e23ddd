// Construction, the power-up set, and what the game actions do to the character.
#include "objects/character/VqPObjectAssetCharacter.h"

#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/behaviour/VqModelComponentCharacterGameplaySettings.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/character/VqCharacterUnits.h"
#include "screens/VqPGameplaySettings.h"
#include "services/VqSound.h"

#include <cstring>

using namespace character_units;

namespace {

// A set that starts with 8 buckets and grows past one entry a bucket.
constexpr std::size_t kPowerupBuckets = 8;

// True when either component is non-zero; no tolerance is applied.
bool hasLength(const CCPoint& point)
{
    return point.x != 0.0f || point.y != 0.0f;
}

} // namespace

// Only the address's low 32 bits are hashed, one byte at a time in memory order. Pointers that
// differ only above bit 31 land in the same bucket.
std::size_t VqPObjectAssetCharacter::PowerupHash::operator()(const VqPObject* powerup) const
{
    const auto address = reinterpret_cast<std::uintptr_t>(powerup);
    unsigned char bytes[4];
    const auto low = static_cast<std::uint32_t>(address);
    std::memcpy(bytes, &low, sizeof bytes);
    std::uint32_t hash = 2166136261u;
    for (unsigned char byte : bytes) {
        hash = (hash ^ byte) * 16777619u;
    }
    return hash;
}

// The settings are filled from the character's component before `buildAnimations`, which reads
// `isJumpFromGround`. `m_lastBounceForce` is read after that, so the first settings check sees no
// change.
VqPObjectAssetCharacter::VqPObjectAssetCharacter(std::shared_ptr<VqModelObjectAssetCharacter> model)
    : VqPObjectAsset(std::move(model)), m_activePowerups(kPowerupBuckets)
{
    m_activePowerups.max_load_factor(1.0f);
    setTypeFlags(kVqTypeCharacter);
    setCollisionType(kCharacterCollision);
    setDestroyType(kDestroyEnemyCollision);
    wakeUp();
    const auto placed = characterModel();
    const auto asset = placed != nullptr ? placed->characterAsset() : nullptr;
    VqPGameplaySettings& settings = VqPGameplaySettings::shared();
    if (asset != nullptr) {
        settings.initWithCharacter(firstChildOf<VqModelComponentCharacterGameplaySettings>(*asset));
    }
    buildAnimations();
    m_lastBounceForce = settings.bounceForce();
    if (placed != nullptr && placed->shootSound() != nullptr) {
        m_shootSound = std::make_unique<VqSound>(placed->shootSound(), kCharacterSoundOwner);
    }
}

// The four state animations hold the reference `new` gave them and are released here. The defeated
// one is unretained and is only unhooked. Callbacks are cleared first so none reaches a destroyed
// character.
VqPObjectAssetCharacter::~VqPObjectAssetCharacter()
{
    for (VqPAnimationObject* animation : {m_defaultAnimation, m_shootingAnimation, m_jumpAnimation, m_moveAnimation}) {
        if (animation != nullptr) {
            animation->clearEndCallback();
            animation->release();
        }
    }
    if (m_defeatedAnimation != nullptr) {
        m_defeatedAnimation->clearEndCallback();
        m_defeatedAnimation = nullptr;
    }
    destroySpring();
}

std::shared_ptr<VqModelObjectAssetCharacter> VqPObjectAssetCharacter::characterModel() const
{
    return modelCast<VqModelObjectAssetCharacter>(model());
}

void VqPObjectAssetCharacter::buildAnimations()
{
    const auto placed = characterModel();
    if (placed == nullptr) {
        return;
    }
    // Only the default animation starts visible; a missing model leaves its pointer null.
    m_defaultAnimation = makeAnimation(placed->defaultAnimation(), true);
    m_shootingAnimation = makeAnimation(placed->shootingAnimation(), false);
    const auto jump = placed->jumpAnimation();
    if (jump != nullptr && !jump->frames().empty()) {
        m_jumpAnimation = makeAnimation(jump, false);
        // When jumping needs ground, no end callback is set, so the jump animation's end does not
        // restore the default one.
        if (!VqPGameplaySettings::shared().isJumpFromGround()) {
            m_jumpAnimation->setEndCallback(&VqPObjectAssetCharacter::onJumpAnimationEnd, this);
        }
    }
    m_moveAnimation = makeAnimation(placed->moveAnimation(), false);
}

// Retained by the character and added as its child; none without a model.
VqPAnimationObject* VqPObjectAssetCharacter::makeAnimation(const std::shared_ptr<VqModelAnimation>& model,
                                                           bool visible)
{
    if (model == nullptr) {
        return nullptr;
    }
    const auto placed = characterModel();
    // The character keeps the reference from `new`, and `addChild` takes another for the node
    // tree.
    auto* animation = new VqPAnimationObject(model, nullptr, true);
    animation->setVisible(visible);
    // Opacity is the placement's idle value at time 0, drawn at the placement's own depth.
    animation->setOpacityFactor(placed->opacity(kPlacementTime, kVqStateIdle));
    addChild(animation, placed->zDepth());
    return animation;
}

void VqPObjectAssetCharacter::setFlag(std::uint32_t flag, bool on)
{
    m_actionFlags = on ? (m_actionFlags | flag) : (m_actionFlags & ~flag);
}

bool VqPObjectAssetCharacter::isDirectMovement() const
{
    return VqPGameplaySettings::shared().isFixedPosition();
}

float VqPObjectAssetCharacter::powerupIndicator() const
{
    return hasActivePowerups() ? 100.0f : 0.0f;
}

void VqPObjectAssetCharacter::clearPowerups()
{
    m_activePowerups.clear();
}

void VqPObjectAssetCharacter::addPowerup(VqPObject* powerup)
{
    m_activePowerups.insert(powerup);
}

void VqPObjectAssetCharacter::removePowerup(VqPObject* powerup)
{
    m_activePowerups.erase(powerup);
}

// A jump from ground refuses a first jump in the air, e.g. after walking off a ledge. With a
// counter of 2 a third jump is refused, and a counter of 0 or less sets no limit. A zero up force
// does nothing.
void VqPObjectAssetCharacter::jump()
{
    const VqPGameplaySettings& settings = VqPGameplaySettings::shared();
    if (settings.isJumpFromGround() && !isOnGround() && m_jumpCount == 0) {
        return;
    }
    const float counter = settings.upForceCounter();
    if (counter > 0.0f && static_cast<float>(m_jumpCount) >= counter) {
        return;
    }
    if (!hasLength(settings.upForce())) {
        return;
    }
    // The count rises before the flag is set, so `setGroundContact` resets it to 0 on the next
    // landing.
    ++m_jumpCount;
    setFlag(kJumpActive, true);
    m_jumpTime = 0.0f;
    const auto placed = characterModel();
    if (placed != nullptr && placed->jumpSound() != nullptr) {
        VqSound::playAndForget(placed->jumpSound(), nullptr, false, false);
    }
    if (isMovementEnabled()) {
        // While movement is disabled the jump still counts and sounds, but the state stays as it
        // was.
        setState(kVqStateJumping);
    }
    const CCPoint bounce = settings.bounceForce();
    // Ground is left here only when both bounce components are non-zero, e.g. (0, 5) keeps the
    // flag.
    if (bounce.x != 0.0f && bounce.y != 0.0f) {
        setFlag(kOnGround, false);
    }
}

void VqPObjectAssetCharacter::endJump()
{
    setFlag(kJumpActive, false);
}

void VqPObjectAssetCharacter::startRotateLeft()
{
    setFlag(kLeaningLeft, true);
}

void VqPObjectAssetCharacter::stopRotateLeft()
{
    setFlag(kLeaningLeft, false);
}

void VqPObjectAssetCharacter::startRotateRight()
{
    setFlag(kLeaningRight, true);
}

void VqPObjectAssetCharacter::stopRotateRight()
{
    setFlag(kLeaningRight, false);
}

void VqPObjectAssetCharacter::setShooting(bool shooting)
{
    setFlag(kShootingFlag, shooting);
    // Releasing shoot goes to idle even while moving; `setState` may refuse either state.
    setState(shooting ? kVqStateShooting : kVqStateIdle);
}

void VqPObjectAssetCharacter::setAxisX(float x)
{
    // While movement is disabled the stick axes are dropped, not stored for later.
    if (isMovementEnabled()) {
        m_moveDirection.x = x;
    }
}

void VqPObjectAssetCharacter::setAxisY(float y)
{
    if (isMovementEnabled()) {
        m_moveDirection.y = y;
    }
}

// Each axis is scaled by the move speed: speed (100, 50) and input (0.5, 0) give a step of (50,
// 0). Body movement adds the step to the current direction. Direct movement shifts the spring's
// target point by it on every call.
void VqPObjectAssetCharacter::move(float x, float y)
{
    const CCPoint speed = VqPGameplaySettings::shared().moveSpeed();
    const CCPoint step(speed.x * x, speed.y * y);
    if (!isDirectMovement()) {
        setMoveDirection(step + m_moveDirection);
        return;
    }
    m_directPoint = m_directPoint + step;
    const bool moving = x != 0.0f || y != 0.0f;
    setFlag(kMoving, moving);
    setState(moving ? kVqStateMoving : kVqStateIdle);
}

void VqPObjectAssetCharacter::setMoveDirection(const CCPoint& direction)
{
    // A character on a path keeps its direction and state.
    if ((typeFlags() & kVqTypeOnPath) != 0) {
        return;
    }
    m_moveDirection = direction;
    if (!hasLength(direction)) {
        setFlag(kMoving, false);
        setState(kVqStateIdle);
        return;
    }
    setFlag(kMoving, true);
    setState(kVqStateMoving);
    if (VqPGameplaySettings::shared().isAutoImageDirection()) {
        flipImageFor(direction);
    }
}

void VqPObjectAssetCharacter::flipImageFor(const CCPoint& direction)
{
    // A dead zone keeps a stick at rest from turning the character back and forth.
    constexpr float kTurnThreshold = 0.1f;
    const float scale = getScaleX();
    // The image turns only past the dead zone and against the current facing. With scale 1, x of
    // -0.5 flips it to -1, while x of -0.05 leaves it.
    if (!((direction.x > kTurnThreshold && scale < 0.0f) || (direction.x < -kTurnThreshold && scale > 0.0f))) {
        return;
    }
    setScaleX(-scale);
    if (body() != nullptr) {
        // After the scale change the body's first fixture is replaced with `shapeInUse()`.
        replaceFirstFixture(shapeInUse());
    }
}
