// What scene objects ask of the game field: other objects of the field (linked power-ups,
// teleports of a group, the next checkpoint), moving an object onto the world layer,
// spawning a power-up at the characters, and ending the run; with the two program-wide
// tables the restart code uses (checkpoint records, switch states).
#include "screens/VqPScreenScene.h"

#include "objects/base/VqPObject.h"

#include "screens/VqNodeWalk.h"
#include "screens/VqPGameFieldCamera.h"
#include "screens/VqPScreensController.h"
#include "screens/VqSwitchStates.h"
#include "screens/field/VqFieldPlacement.h"
#include "services/VqScoreStore.h"

#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/fieldobjects/VqModelObjectTeleport.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "objects/base/VqPObjectAsset.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/powerups/VqPObjectAssetPowerup.h"

#include <algorithm>
#include <limits>

namespace {

// Z orders: an object set free of any carrier stands above the field's objects.
constexpr int kFreedObjectZOrder = 1000;

// Empty when the object's model is not a VqModelObjectAssetPowerup.
std::string powerupTypeOf(const VqPObject& object)
{
    const auto model = modelKindCast<VqModelObjectAssetPowerup>(object.model());
    return model ? model->powerupType() : std::string();
}

// A candidate must be a power-up object whose type flags equal kVqTypePowerup exactly, that is not
// yet activated, and whose power-up type is "kPowerupCheckpoint".
bool isCheckpointCandidate(const VqPObject& object)
{
    const auto* powerup = dynamic_cast<const VqPObjectAssetPowerup*>(&object);
    return powerup != nullptr && object.typeFlags() == kVqTypePowerup && !powerup->isActivated() &&
           powerupTypeOf(object) == "kPowerupCheckpoint";
}

// Returns 0 for objects that are not VqPObjectAsset, so they count as level with the character.
float distanceAhead(const VqPObject& object)
{
    const auto* asset = dynamic_cast<const VqPObjectAsset*>(&object);
    return asset != nullptr ? asset->distanceAheadOfCharacter() : 0.0f;
}

// Depth first below `node`: the candidate nearest ahead, the first on equal distances.
VqPObject* nearestCheckpointBelow(const CCNode& node)
{
    // The strict less-than keeps the first of equal distances, and negative distances, behind the
    // character, are never chosen.
    VqPObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    const auto consider = [&](VqPObject* candidate) {
        if (candidate != nullptr && distanceAhead(*candidate) >= 0.0f && distanceAhead(*candidate) < bestDistance) {
            best = candidate;
            bestDistance = distanceAhead(*candidate);
        }
    };
    // Objects hold the checkpoints they carry; other nodes hold none.
    vqWalkChildren(&node, [&](CCNode& child) {
        auto* object = dynamic_cast<VqPObject*>(&child);
        if (object == nullptr) {
            // A node that is not an object is skipped together with its whole subtree.
            return VqWalkStep::kPastChildren;
        }
        if (isCheckpointCandidate(*object)) {
            consider(object);
        }
        return VqWalkStep::kIntoChildren;
    });
    return best;
}

// Collects the VqPObjects that vqForEachChild visits below the world layer, in visiting order;
// other nodes are skipped.
std::vector<VqPObject*> worldObjects(const CCNode* worldLayer)
{
    std::vector<VqPObject*> objects;
    vqForEachChild(worldLayer, [&objects](CCNode& child) {
        if (auto* object = dynamic_cast<VqPObject*>(&child)) {
            objects.push_back(object);
        }
    });
    return objects;
}

} // namespace

// Places a power-up at the characters' centre, touches it with the first character at once, then
// sets it moving and gives it a physics body. It does nothing without a power-up or a world layer.
void VqPScreenScene::spawnPowerup(const std::shared_ptr<VqModelAssetPowerup>& powerup, bool aboveCharacters)
{
    if (!powerup || m_worldLayer == nullptr) {
        return;
    }
    auto placement = std::make_shared<VqModelObjectAssetPowerup>();
    placement->setAsset(powerup);
    // Made directly: the appearance roll is for placed power-ups, and a spawned one
    // (bought, from a button) always appears.
    auto* object = new VqPObjectAssetPowerup(placement);
    object->autorelease();
    object->setPosition(m_inputController->charactersCenter());
    // One z step from the first character: for example, z 10 gives 11 above and 9 below.
    const int zOrder = m_inputController->firstCharacterZOrder() + (aboveCharacters ? 1 : -1);
    placeInWorld(object, zOrder);
    if (VqPObjectAssetCharacter* first = m_inputController->characters().first()) {
        object->beginContact(first, nullptr, true);
    }
    object->setState(kVqStateMoving);
    object->createPhysicsBody(m_physicsWorld, true);
    object->update(0.0f);
}

VqPObject* VqPScreenScene::findLinkedPowerup(VqPObject* asking, const std::string& powerupType)
{
    // Returns the first moving power-up of the same type other than the asker, in worldObjects
    // order, or nullptr if there is none.
    for (VqPObject* object : worldObjects(m_worldLayer)) {
        if (object != asking && object->typeFlags() == kVqTypePowerup && object->state() == kVqStateMoving &&
            powerupTypeOf(*object) == powerupType) {
            return object;
        }
    }
    return nullptr;
}

// Group ids are floats compared with ==, so only exactly equal values join a group.
std::vector<VqPObject*> VqPScreenScene::teleportsInGroup(float groupId)
{
    std::vector<VqPObject*> group;
    for (VqPObject* object : worldObjects(m_worldLayer)) {
        const auto model = modelKindCast<VqModelObjectTeleport>(object->model());
        if (object->typeFlags() == kVqTypeTeleport && model && model->groupId() == groupId) {
            group.push_back(object);
        }
    }
    return group;
}

// Searches from the world layer when no starting node is given.
VqPObject* VqPScreenScene::findNearestCheckpointPowerup(CCNode* from)
{
    CCNode* start = from != nullptr ? from : m_worldLayer;
    return start != nullptr ? nearestCheckpointBelow(*start) : nullptr;
}

// Moves an object onto the world layer. With a carrier, its on-screen transform is converted into
// world-layer space so it keeps its place, and its z order adds that of the carrier's parent
// unless that parent is the world layer. Without a carrier it goes in at z 1000.
void VqPScreenScene::moveObjectToWorld(VqPObject* object, CCNode* carrier)
{
    if (object == nullptr || m_worldLayer == nullptr) {
        return;
    }
    int zOrder = kFreedObjectZOrder;
    VqFieldPlacement placement;
    if (carrier != nullptr) {
        // Its place on screen, seen from the world layer.
        placement = transformPlacement(
            CCAffineTransformConcat(object->nodeToWorldTransform(), m_worldLayer->worldToNodeTransform()));
        zOrder = object->getZOrder();
        const CCNode* carrierParent = carrier->getParent();
        if (carrierParent != nullptr && carrierParent != m_worldLayer) {
            zOrder += carrierParent->getZOrder();
        }
    }
    // Held across the removal, which could otherwise free the object before it is placed again.
    object->retain();
    object->removeFromParentAndCleanup(false);
    if (carrier != nullptr) {
        applyPlacement(*object, placement);
    }
    placeInWorld(object, zOrder);
    object->release();
    // Spawned copies are counted each time one comes onto the world layer this way.
    if ((object->typeFlags() & kVqTypeSpawnedCopy) != 0) {
        ++m_liveSpawnedCopies;
    }
    if (auto* asset = dynamic_cast<VqPObjectAsset*>(object)) {
        // Every moved asset gets a fresh physics body in the field's world.
        asset->createPhysicsBody(m_physicsWorld, true);
    }
}

// Removes every occurrence of the object from m_mirrors, not only the first.
void VqPScreenScene::untrackObject(VqPObject* object)
{
    m_mirrors.erase(std::remove(m_mirrors.begin(), m_mirrors.end(), object), m_mirrors.end());
}

void VqPScreenScene::endGame()
{
    VqPScreensController* controller = VqPScreensController::sharedInstance();
    // The scene changes only if the "End" screen opens.
    if (controller->openScreen("End", true, 0)) {
        replaceScene(controller->currentScene());
    }
}

void VqPScreenScene::moveHighlight(int direction)
{
    if (m_overlayUi != nullptr) {
        m_overlayUi->moveHighlight(direction);
    }
}

std::shared_ptr<VqModelScreen> VqPScreenScene::screenModelNamed(const std::string& name) const
{
    return VqModelScreenScene::findByName(name);
}

// Returns a reference, so callers such as applyPendingRestart assign to the stored record
// directly.
CheckpointRecord& checkpointRecord(const std::string& name)
{
    return checkpointTable()[name];
}

SwitchStateTable& switchStates()
{
    // A function-local static gives one table for the whole program, built on first use.
    static SwitchStateTable table;
    return table;
}

// Called on a field restart, at game over and from the restart button.
void clearSwitchStates()
{
    switchStates().clear();
}
