// A game field for object tests that records what objects ask of it, run as the tag-0
// child of the running scene.
#pragma once

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "model/VqMakeModel.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/powerups/VqPObjectAssetPowerup.h"
#include "screens/VqPGameFieldServices.h"
#include "services/VqPInputController.h"

#include "nodes/CCNode.h"

#include <box2d/b2_world.h>

#include <string>
#include <utility>
#include <vector>

namespace powerup_test {

// A game field that records what objects ask of it; its teleports answer by group.
class RecordingField : public CCNode, public VqPGameFieldServices {
public:
    // Gravity points down at 10; the layer is a child of the field, so objects placed in it sit in
    // the scene under the field.
    RecordingField() : m_world(b2Vec2(0.0f, -10.0f))
    {
        m_layer = CCNode::create();
        addChild(m_layer);
    }
    CCNode* worldLayer() const override { return m_layer; }
    // The interface getter is const, but callers need a world they can change.
    b2World* physicsWorld() const override { return const_cast<b2World*>(&m_world); }
    VqPInputController* inputController() const override { return VqPInputController::existingController(); }
    bool isPaused() const override { return false; }
    bool isGameOver() const override { return false; }
    unsigned liveSpawnedCopies() const override { return 0; }
    // Returns the first entry in linkable that is not the asker, is in the moving state and has a
    // matching type name; every entry must be a powerup, because the cast result is dereferenced.
    VqPObject* findLinkedPowerup(VqPObject* asking, const std::string& type) override
    {
        for (VqPObject* candidate : linkable) {
            auto* powerup = dynamic_cast<VqPObjectAssetPowerup*>(candidate);
            if (candidate != asking && candidate->state() == kVqStateMoving && powerup->powerupTypeName() == type) {
                return candidate;
            }
        }
        return nullptr;
    }
    // The group is ignored, and every teleport the test listed is returned.
    std::vector<VqPObject*> teleportsInGroup(float) override { return teleports; }
    VqPObject* findNearestCheckpointPowerup(CCNode*) override { return nullptr; }
    void moveObjectToWorld(VqPObject*, CCNode*) override {}
    void spawnPowerup(const std::shared_ptr<VqModelAssetPowerup>&, bool) override {}
    // The pair and its flag share an index across queued and queuedFinishing.
    void queueTeleport(VqPObject* object, VqPObject* exit, bool finishesObject) override
    {
        queued.emplace_back(object, exit);
        queuedFinishing.push_back(finishesObject);
    }
    void untrackObject(VqPObject*) override {}
    void killAllEnemies() override { log.push_back("kill all"); }
    void setMagnet(bool on) override { log.push_back(on ? "magnet on" : "magnet off"); }
    void storeCheckpoint(const CCPoint& position, uint32_t sectionId) override
    {
        // Coordinates are truncated to int; for example, section 3 at (120.7, 40.2) logs
        // "checkpoint 3 at 120,40".
        log.push_back("checkpoint " + std::to_string(sectionId) + " at " + std::to_string(int(position.x)) + "," +
                      std::to_string(int(position.y)));
    }
    void activateCheckpointPowerup() override { log.push_back("next checkpoint"); }
    void requestRestart(unsigned flags) override { log.push_back("restart " + std::to_string(flags)); }
    void openPauseScreen(CCObject*) override {}
    void jumpToScreen(const std::string&, bool, int, int) override {}
    void endGame() override { log.push_back("end game"); }
    void flash(float) override { log.push_back("flash"); }
    void shake(float) override { log.push_back("shake"); }

    // One line per recorded call, in call order, for tests to compare.
    std::vector<std::string> log;
    std::vector<VqPObject*> linkable;
    std::vector<VqPObject*> teleports;
    std::vector<std::pair<VqPObject*, VqPObject*>> queued;
    // Whether each queued copy finishes its object once made.
    std::vector<bool> queuedFinishing;

private:
    CCNode* m_layer = nullptr;
    b2World m_world;
};

// An initialised, autoreleased character with a 40 x 40 box, placed nowhere yet.
inline VqPObjectAssetCharacter* boxCharacter()
{
    auto asset = makeModel<VqModelAssetCharacter>();
    asset->setBoxCollisionShape(CCSize(40.0f, 40.0f), CCPoint(20.0f, 20.0f));
    auto placed = makeModel<VqModelObjectAssetCharacter>();
    placed->setAsset(asset);
    // The character is autoreleased, so the caller must retain it or add it to a node before the
    // pool drains.
    auto* made = new VqPObjectAssetCharacter(placed);
    made->init();
    made->autorelease();
    return made;
}

} // namespace powerup_test
