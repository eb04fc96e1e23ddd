// Pressing and releasing game actions: held directions, character actions, subscribers
// and spawning units.
#include "services/VqPInputController.h"

#include "model/VqModel.h"
#include "objects/base/VqPObjectAsset.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/widgets/VqObjectModelHolder.h"
#include "services/VqLog.h"

#include "nodes/CCNode.h"

#include <algorithm>
#include <optional>

namespace {

// Actions 1 to 4 are the four directions. Only these and the two motor actions are kept in
// m_heldActions.
bool isDirection(int action)
{
    return action >= kVqActionMoveUp && action <= kVqActionMoveLeft;
}

bool isMotor(int action)
{
    return action == kVqActionMotorClockwise || action == kVqActionMotorCounterClockwise;
}

// This is the unit step of each direction, with y pointing up. Any other action adds (0, 0) to
// heldDirection's sum, so motor entries in the held list never change the direction.
CCPoint directionOf(int action)
{
    switch (action) {
    case kVqActionMoveUp:
        return {0.0f, 1.0f};
    case kVqActionMoveDown:
        return {0.0f, -1.0f};
    case kVqActionMoveRight:
        return {1.0f, 0.0f};
    case kVqActionMoveLeft:
        return {-1.0f, 0.0f};
    default:
        return {};
    }
}

// Directions never come here, because applyDirection moves the characters. Shoot is one setter
// given `pressed`, while jump and the rotations are start/stop pairs. Actions outside 5 to 8 do
// nothing.
void driveCharacter(VqPObjectAssetCharacter& character, int action, bool pressed)
{
    switch (action) {
    case kVqActionJump:
        pressed ? character.jump() : character.endJump();
        break;
    case kVqActionRotateLeft:
        pressed ? character.startRotateLeft() : character.stopRotateLeft();
        break;
    case kVqActionRotateRight:
        pressed ? character.startRotateRight() : character.stopRotateRight();
        break;
    case kVqActionShoot:
        character.setShooting(pressed);
        break;
    default:
        break;
    }
}

// The model id that a sender's user object carries; none for a sender without one.
std::optional<unsigned> senderModelId(CCObject* sender)
{
    // Each failed step gives nullopt: a sender that is not a node, a node with no user object, a
    // user object that is not a VqObjectModelHolder, or a holder with no model.
    const auto* node = dynamic_cast<CCNode*>(sender);
    const auto* holder = node != nullptr ? dynamic_cast<VqObjectModelHolder*>(node->getUserObject()) : nullptr;
    if (holder == nullptr || !holder->model()) {
        return std::nullopt;
    }
    return holder->model()->id();
}

} // namespace

void VqPInputController::actionPressed(int action, CCObject* sender)
{
    handleAction(action, sender, true);
}

void VqPInputController::actionReleased(int action, CCObject* sender)
{
    handleAction(action, sender, false);
}

// The steps run in this order: the held list first, so characters get the new summed direction;
// then the character actions; then the subscribers; then the spawning units. While input is
// disabled a release is dropped too, so a press made before disabling stays counted in
// heldDirection.
void VqPInputController::handleAction(int action, CCObject* sender, bool pressed)
{
    if (!m_inputEnabled) {
        return;
    }
    updateHeldAction(action, pressed);
    driveCharacters(action, pressed);
    // The filter lets a subscription run when its tag is 0 or the sender is null, or else when the
    // tag equals the sender's model id. For example, a sender holding model 7 runs tags 0 and 7
    // but not 5, and a sender with no model runs tag 0 only.
    const std::optional<unsigned> senderId = sender != nullptr ? senderModelId(sender) : std::nullopt;
    deliverToSubscribers(action, sender, [sender, senderId](unsigned tag) {
        return tag == 0 || sender == nullptr || senderId == tag;
    });
    deliverToActionObjects(action, pressed);
}

void VqPInputController::fireAction(CCObject* sender, int action, unsigned owner)
{
    // Unlike handleAction, this touches no held state, no characters and no spawning units, and it
    // runs even while input is disabled. Owner 7 runs tags 0 and 7; owner 0 runs every tag.
    deliverToSubscribers(action, sender, [owner](unsigned tag) { return tag == 0 || owner == 0 || tag == owner; });
}

// Directions and motors count each press still held, so that a key and an on-screen
// button held together count twice and a release drops both.
void VqPInputController::updateHeldAction(int action, bool pressed)
{
    if (!isDirection(action) && !isMotor(action)) {
        return;
    }
    if (pressed) {
        m_heldActions.push_back(action);
    } else {
        // list::remove erases every equal entry, so one release drops all presses of that action.
        // For example, {3, 3} gives (2, 0) and becomes empty on one release. A release with
        // nothing held changes nothing.
        m_heldActions.remove(action);
    }
    if (isDirection(action)) {
        applyDirection(heldDirection());
    } else {
        driveMotors();
    }
}

CCPoint VqPInputController::heldDirection() const
{
    // The sum is not normalised. Held {3, 1, 3} gives (2, 1), and {3, 4} cancels to (0, 0).
    CCPoint sum;
    for (int held : m_heldActions) {
        const CCPoint step = directionOf(held);
        sum.x += step.x;
        sum.y += step.y;
    }
    return sum;
}

void VqPInputController::driveCharacters(int action, bool pressed)
{
    // Only actions 5 to 8 reach characters here. A dying character gets neither press nor release.
    if (action < kVqActionJump || action > kVqActionShoot) {
        return;
    }
    m_characters.forEach([action, pressed](VqPObjectAssetCharacter& character) {
        if (character.state() != kVqStateDying) {
            driveCharacter(character, action, pressed);
        }
    });
}

void VqPInputController::subscribeAction(int action, CCObject* target, Callback callback, unsigned ownerTag)
{
    // Serials start at 1 and only grow, so each entry has its own serial. The same target and
    // callback subscribed twice make two entries and run twice.
    m_subscribers[action].push_back(Subscription{m_nextSerial++, target, callback, ownerTag});
}

// Every subscription of the target goes: a target that subscribed twice and then died
// would otherwise leave one behind.
void VqPInputController::unsubscribeAction(CCObject* target)
{
    for (auto& [action, subscriptions] : m_subscribers) {
        std::erase_if(subscriptions, [target](const Subscription& subscription) {
            if (subscription.target != target) {
                return false;
            }
            debugLog("action unsubscribed");
            return true;
        });
    }
}

bool VqPInputController::isSubscribed(int action, std::uint64_t serial) const
{
    const auto found = m_subscribers.find(action);
    return found != m_subscribers.end() &&
           std::any_of(found->second.begin(), found->second.end(),
                       [serial](const Subscription& subscription) { return subscription.serial == serial; });
}

// Walks a copy; a subscription removed by an earlier callback (its target may be gone)
// is skipped, one added waits for the next delivery.
void VqPInputController::deliverToSubscribers(int action, CCObject* sender, const std::function<bool(unsigned)>& runs)
{
    const auto found = m_subscribers.find(action);
    if (found == m_subscribers.end()) {
        return;
    }
    const std::vector<Subscription> listed = found->second;
    for (const Subscription& subscription : listed) {
        if (subscription.target == nullptr || subscription.callback == nullptr || !runs(subscription.ownerTag) ||
            !isSubscribed(action, subscription.serial)) {
            continue;
        }
        // The retain keeps the target alive through its own callback, even if that callback
        // unsubscribes it and drops its last other reference.
        subscription.target->retain();
        (subscription.target->*subscription.callback)(sender);
        subscription.target->release();
    }
}

void VqPInputController::addActionObject(VqPObject* object, int action)
{
    // Nothing tests for duplicates. An object added twice gets setSpawning twice per event, and
    // each removeActionObject call drops only one of its entries.
    m_actionObjects[action].push_back(object);
}

void VqPInputController::removeActionObject(VqPObject* object)
{
    for (auto& [action, objects] : m_actionObjects) {
        const auto found = std::find(objects.begin(), objects.end(), object);
        if (found != objects.end()) {
            objects.erase(found);
        }
    }
}

void VqPInputController::clearActionObjects()
{
    m_actionObjects.clear();
}

void VqPInputController::deliverToActionObjects(int action, bool pressed)
{
    // The live list is re-read on every step, because setSpawning may add or remove action
    // objects. Listed objects that are not VqPObjectAsset are ignored.
    const VqPInputControllerSnapshot<VqPObject> listed(m_actionObjects[action]);
    for (VqPObject* object : listed) {
        const std::vector<VqPObject*>& live = m_actionObjects[action];
        if (std::find(live.begin(), live.end(), object) == live.end()) {
            continue;
        }
        if (auto* asset = dynamic_cast<VqPObjectAsset*>(object)) {
            asset->setSpawning(pressed);
        }
    }
}
