// VqPGameFieldServices: what scene objects may ask of the game field they stand in: find
// other objects of the field, move an object onto the world layer, spawn a power-up at
// the characters, queue a teleport, request a restart, end the run, and the camera
// effects. The game field (VqPScreenScene) implements it; object code includes this
// header and never the game field's own, so objects and the field can change apart.
//
// Every call runs on the main thread, from object updates or contact handling. Calls
// that would change the physics world mid-step (restart, teleport) only record the
// request; the field carries it out in its next frame.
#pragma once

#include "base/CCGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class b2World;
class CCNode;
class CCObject;
class VqModelAssetPowerup;
class VqPInputController;
class VqPObject;

// The bits of a restart flag word (requestRestart, applyPendingRestart, jumpToScreen); any
// non-zero word resets the field.
inline constexpr unsigned kVqRestartFromStart = 2;       // back to the world's beginning
inline constexpr unsigned kVqRestartDropScreenScore = 4; // this run's score leaves the global record
inline constexpr unsigned kVqRestartBackToField = 8;     // from pause back to the heads-up screen

class VqPGameFieldServices {
public:
    // The game field of the running scene (the scene's child with tag 0), or none while
    // a menu screen runs or before the first scene has entered.
    static VqPGameFieldServices* running();
    // The game field the screens controller holds as its current screen; none once it
    // has moved on, even while the old field still runs until the next frame.
    static VqPGameFieldServices* current();

    // --- what the field holds ----------------------------------------------------------
    // The node that holds the field's scene objects; none before the field is built.
    virtual CCNode* worldLayer() const = 0;
    virtual b2World* physicsWorld() const = 0;
    // The field's own input controller, which holds its characters and motor joints.
    virtual VqPInputController* inputController() const = 0;
    virtual bool isPaused() const = 0;
    // No character is left and the game-over delay has run out.
    virtual bool isGameOver() const = 0;
    // The spawned copies (flag 0x10) alive in the field: those its last object pass
    // updated, plus those moved onto the world layer since.
    virtual unsigned liveSpawnedCopies() const = 0;

    // --- finding objects ---------------------------------------------------------------
    // First uncollected power-up (state 1) of the world layer, other than `asking`, whose
    // "Powerup Type" is exactly `powerupType`; none when there is none.
    virtual VqPObject* findLinkedPowerup(VqPObject* asking, const std::string& powerupType) = 0;
    // The world layer's teleports whose "Group ID" equals `groupId`, in child order.
    virtual std::vector<VqPObject*> teleportsInGroup(float groupId) = 0;
    // The nearest checkpoint power-up ahead of the character, searched depth first below
    // `from` (none = the world layer); none when every one lies behind.
    virtual VqPObject* findNearestCheckpointPowerup(CCNode* from) = 0;

    // --- changing the field ------------------------------------------------------------
    // Re-parents `object` onto the world layer keeping its place, rotation and size on
    // screen (`carrier`, the object that carried it, may be none) and rebuilds its body.
    virtual void moveObjectToWorld(VqPObject* object, CCNode* carrier) = 0;
    // Makes a power-up object of `powerup` at the characters' centre, just above
    // (`aboveCharacters`) or below the first character, and lets that character collect
    // it at once. Nothing for an empty pointer.
    virtual void spawnPowerup(const std::shared_ptr<VqModelAssetPowerup>& powerup,
                              bool aboveCharacters) = 0;
    // Recreates `object` at `exitTeleport` in the next frame, outside the physics step.
    // With `finishesObject` the object is finished once a copy of it stands at an exit;
    // when none can be made there, it stays where it is.
    virtual void queueTeleport(VqPObject* object, VqPObject* exitTeleport, bool finishesObject) = 0;
    // Takes a destroyed object out of the field's bookkeeping (mirrors are drawn by the
    // field until they leave).
    virtual void untrackObject(VqPObject* object) = 0;
    // Sets every awake, visible enemy that dies on collision to dying.
    virtual void killAllEnemies() = 0;
    // While on, power-ups within 400 points drift toward the characters.
    virtual void setMagnet(bool on) = 0;

    // --- checkpoints, restart and the end of a run ----------------------------------------
    virtual void storeCheckpoint(const CCPoint& position, uint32_t sectionId) = 0;
    // Puts the next checkpoint power-up ahead of the character into play.
    virtual void activateCheckpointPowerup() = 0;
    // Flag word of kVqRestart... bits, carried out at the start of the next frame.
    virtual void requestRestart(unsigned flags) = 0;
    // Goes to the screen `name`: a menu over the field (paused as `pause` says) or a
    // world in a new scene, restarted with `restartFlags`.
    virtual void jumpToScreen(const std::string& name, bool pause, int restartFlags, int openScreenArgument) = 0;
    // Opens the pause screen and pauses the field; `sender` is the pressed button or none.
    virtual void openPauseScreen(CCObject* sender) = 0;
    // Ends the run and opens the screen named "End".
    virtual void endGame() = 0;

    // --- camera effects ----------------------------------------------------------------
    // Durations in seconds; 0 stops the effect at once.
    virtual void flash(float seconds) = 0;
    virtual void shake(float seconds) = 0;

    // A reference that expires when this field goes, for an object that must reach the
    // field that registered it rather than whichever field is current by then.
    std::weak_ptr<VqPGameFieldServices> weakReference() { return m_self; }

protected:
    ~VqPGameFieldServices() = default;

private:
    // Owns nothing; it only lives exactly as long as the field, for weakReference.
    std::shared_ptr<VqPGameFieldServices> m_self{this, [](VqPGameFieldServices*) {}};
};
