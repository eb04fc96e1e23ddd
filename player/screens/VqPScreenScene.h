// VqPScreenScene: the game field, the screen in which a level is played. It owns the
// physics world, the world layer (the camera node under which every run-time object of
// the field stands), the background layers, its own input controller, the level sections
// of its model with the streaming and creation-queue state, the pause, restart and
// game-over state, and the menu shown over it (heads-up or pause screen).
//
// One class, its work in files by concern: construction and teardown (VqPScreenScene.cpp),
// the frame (VqPScreenSceneFrame.cpp), level-section streaming (VqPScreenSceneStreaming.cpp),
// the creation and teleport queues and removal (VqPScreenSceneCreation.cpp), the services
// scene objects ask of it (VqPScreenSceneServices.cpp), keys and pause
// (VqPScreenSceneKeys.cpp, VqPScreenScenePause.cpp), restart and lives
// (VqPScreenSceneRestart.cpp, VqPScreenSceneLives.cpp); all under player/screens/field/.
// Scene objects reach it only through VqPGameFieldServices.
#pragma once

#include "screens/VqPGameFieldServices.h"
#include "screens/VqPScreen.h"
#include "services/VqPInputController.h"

#include "base/CCGeometry.h"

#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class b2World;
class CCArray;
class CCScene;
class CCSprite;
class GLESDebugDraw;
class VqModelComponentHealth;
class VqModelGeneralSettings;
class VqModelLevelSection;
class VqModelLinker;
class VqModelObject;
class VqModelObjectBackground;
class VqModelObjectButton;
class VqModelObjectLabel;
class VqModelScreenScene;
class VqPContactListener;
class VqPGameFieldCamera;
class VqPGameplaySettings;
class VqPObjectButton;
struct CheckpointRecord;
struct ScoreRecord;

// One level section being turned into objects a few at a time.
struct ObjectCreationEntry {
    CCPoint offset;             // added to every object's position: direction × start distance
    int nextIndex = 0;          // the next object model of the section to create
    std::shared_ptr<VqModelLevelSection> section;
    CCArray* created = nullptr; // retained: every object, label, menu and group made so far
};

// An object to recreate at an exit teleport after the physics step.
struct TeleportRequest {
    VqPObject* object = nullptr; // retained while queued
    float linearDamping = 0.0f;
    CCPoint linearVelocity;
    VqPObject* target = nullptr; // the exit teleport; retained while queued
    bool finishesObject = false; // the object goes once a copy stands at an exit
};

class VqPScreenScene : public VqPScreen, public VqPGameFieldServices {
public:
    VqPScreenScene();
    ~VqPScreenScene() override;

    // A new engine scene holding the game field of the current world at tag 0; none when
    // the field cannot be built.
    static CCScene* createScene();
    // The menu over the field (heads-up or pause) stands above everything of the field.
    static constexpr int kOverlayZOrder = 10000;
    // A new field of the current world, initialised and autoreleased; none on failure.
    static VqPScreenScene* create();
    // The score record of `name`, made when absent; the empty name is the global record.
    static ScoreRecord& scoreRecord(const std::string& name);

    bool init() override;
    void update(float dt) override;
    void visit() override;
    void onEnter() override;
    // The field's own input controller leaves the shared slot as the field exits: the
    // next scene enters right after, while this field may live on until the frame ends.
    const VqPInputController* ownInputController() const override { return m_inputController; }

    // --- accessors and VqPGameFieldServices ------------------------------------------
    VqPInputController* inputController() const override { return m_inputController; }
    CCNode* worldLayer() const override;
    VqPGameFieldCamera* camera() const { return m_worldLayer; }
    // The field's background layers, in creation order.
    CCArray* backgroundLayers() const { return m_backgroundLayers; }
    b2World* physicsWorld() const override { return m_physicsWorld; }
    bool isPaused() const override { return m_paused; }
    unsigned liveSpawnedCopies() const override { return m_liveSpawnedCopies; }
    bool isGameOver() const override { return m_gameOver; }
    // The menu shown over the field (pause, heads-up, game over); none without one.
    VqPScreen* overlayUi() const;
    std::shared_ptr<VqModelScreenScene> sceneModel() const;
    // What a run shows from outside: distances, the section played, the timers and
    // requests waiting for a frame, and the queues' lengths.
    float travelledDistance() const { return m_travelledDistance; }
    float streamedDistance() const { return m_streamedDistance; }
    const std::string& currentSectionName() const { return m_currentSectionName; }
    float deathTimer() const { return m_deathTimer; }
    bool requestedPause() const { return m_requestedPause; }
    std::uint32_t pendingRestartFlags() const { return m_pendingRestartFlags; }
    std::uint32_t deferredRestartFlags() const { return m_deferredRestartFlags; }
    std::size_t creationQueueLength() const { return m_creationQueue.size(); }
    std::size_t teleportQueueLength() const { return m_teleportQueue.size(); }
    const std::vector<VqPObject*>& mirrors() const { return m_mirrors; }
    bool magnetActive() const { return m_magnetActive; }
    // The lives left on the health model that counts them; -1 without one.
    int livesLeft() const;

    // --- frame (VqPScreenSceneFrame.cpp) -----------------------------------------------
    void flash(float seconds) override;
    void shake(float seconds) override;
    // Starts the death timer at the game-over delay in seconds; a negative or NaN delay
    // counts as 0, so the run still ends.
    void armDeathTimer(float gameOverDelay);

private:
    void updateLoopSoundsAfterGameOver(float dt);
    void pointCamera();
    void stepPhysics();
    void updateFlash(float dt);
    void updateShake(float dt);
    void runDeathTimer(float dt);
    void quietOverlayOnDeath();
    void drawIntoMirror(VqPObject* object);

public:

    // --- streaming (VqPScreenSceneStreaming.cpp) ---------------------------------------
    // One physics step and what follows it: scroll, distance, sections, removal.
    virtual void stepWorld(float dt);
    // Queues `section` to start at `distance`; its "Width", 0 for none.
    float addLevelSection(const std::shared_ptr<VqModelLevelSection>& section, float distance);
    std::shared_ptr<VqModelLevelSection> chooseLevelSection(float distance);
    std::vector<int> levelSectionCandidates(float distance, bool respectCooldowns);
    void coolDownLevelSections();
    // Builds the first section when the field (re)starts.
    void updateObjectCreationQueue();

private:
    // Updates every object once; those finished come back retained.
    std::vector<VqPObject*> updateObjects(float dt);
    void stepGameSpeed();
    void countDistance(const CCPoint& direction);
    void streamSections(const CCPoint& direction);
    void scrollBackgroundLayers(float dt);
    void pullPowerups();
    void removeFinished(const std::vector<VqPObject*>& finished);
    // Sections already reported for a width that adds no ground.
    std::unordered_set<std::uint32_t> m_widthlessSectionsLogged;

public:

    // --- creation, teleports and removal (VqPScreenSceneCreation.cpp, with the linkers,
    // teleports and deletion test in VqPScreenSceneLinkers/-Teleports/-Deletion.cpp) --------
    // Creates up to 20 objects of the front entry; true when the queue was empty or the
    // front entry was finished by this call.
    bool processObjectCreationQueue();
    VqPObject* createObject(const std::shared_ptr<VqModelObject>& model, std::uint32_t sectionId,
                            const CCPoint& offset, bool checkCharacter);
    VqPObject* createObjectAt(const std::shared_ptr<VqModelObject>& model, CCNode* target);
    void processTeleportQueue();
    // Marks an object wholly beyond the view as finished (state 5).
    void deletionTest(VqPObject* object);
    void createInitSectionCharacters(std::uint32_t sectionId);
    void queueTeleport(VqPObject* object, VqPObject* exitTeleport, bool finishesObject) override;
    void setMagnet(bool on) override;

private:
    // One object model of a queued section, made by its kind (label, button, group,
    // scene object) and appended to the entry's created array.
    void createQueuedModel(const ObjectCreationEntry& entry, const std::shared_ptr<VqModelObject>& model);
    VqPObject* createLabelObject(const std::shared_ptr<VqModelObjectLabel>& model, const CCPoint& offset);
    CCNode* createButtonMenu(const std::shared_ptr<VqModelObjectButton>& model);
    // The whole section exists: start its objects together, then join its linkers.
    void finishCreationEntry(const ObjectCreationEntry& entry);
    void applySectionLinkers(const VqModelLevelSection& section, CCArray* created);
    // Joins `a` and `b` as `linker` says: B fixed onto A, or a revolute motor joint.
    void joinLinkedObjects(const std::shared_ptr<VqModelLinker>& linker, VqPObject* a, VqPObject* b);
    void fixOnto(VqPObject* a, VqPObject* b);
    void createMotorJoint(const std::shared_ptr<VqModelLinker>& linker, VqPObject* a, VqPObject* b);
    // Removes a linked object whose power-up partner was not created.
    void removeOrphanOfPowerup(VqPObject* b);
    // Adds `object` to the world layer at `zOrder` as one of the field's objects.
    void placeInWorld(VqPObject* object, int zOrder);
    // Finishes a character that must not play here and takes it off the controllers.
    void discardCharacter(VqPObject& character);
    // True when the copy was made at the exit.
    bool carryOutTeleport(const TeleportRequest& request);
    // Rebuilds the objects that linkers join to the teleported `old`, around `made`.
    void rebuildLinkedObjects(VqPObject* old, VqPObject* made);

public:

    // --- services to scene objects (VqPScreenSceneServices.cpp) ------------------------
    void spawnPowerup(const std::shared_ptr<VqModelAssetPowerup>& powerup, bool aboveCharacters) override;
    VqPObject* findLinkedPowerup(VqPObject* asking, const std::string& powerupType) override;
    std::vector<VqPObject*> teleportsInGroup(float groupId) override;
    VqPObject* findNearestCheckpointPowerup(CCNode* from) override;
    void moveObjectToWorld(VqPObject* object, CCNode* carrier) override;
    void untrackObject(VqPObject* object) override;
    void endGame() override;
    void moveHighlight(int direction) override;
    std::shared_ptr<VqModelScreen> screenModelNamed(const std::string& name) const override;

    // --- keys and pause (VqPScreenSceneKeys.cpp, VqPScreenScenePause.cpp) ---------------
    // The field hears the keypad through its own registration only; the input controller
    // forwards to no screen that is registered itself.
    void keyBackClicked() override;
    // Key codes of the d-pad and the A, X, Y buttons press and release game actions on
    // the field's input controller, after the overlay had them.
    void keyDown(int code) override;
    void keyUp(int code) override;
    void activateHighlightedButton() override;
    bool shouldShowBanner() const override;
    // Opens the menu named by the sender button's "Name" ("Pause" without one) over the
    // field and pauses it; nothing while paused or after the run.
    void openPauseScreen(CCObject* sender) override;
    // The overlay is rebuilt for the controller's current menu; a heads-up menu shown
    // while paused resumes the field.
    void showPauseUi();
    // Back from the pause menu to the world's heads-up menu, running again.
    void returnToField();
    virtual void resumeField();
    // The overlay was closed: the field takes the keys and runs again.
    void resumeFromOverlay();
    // Pauses or resumes the image actions of the animation objects under `node`.
    static void pauseChildren(CCNode* node, bool pause);
    // Goes to the screen `name`: a menu over the field (paused as `pause` says) or a
    // world in a new scene, restarted with `restartFlags`. Waits for the overlay's
    // closing animation when there is an overlay.
    void jumpToScreen(const std::string& name, bool pause, int restartFlags, int openScreenArgument) override;
    bool performButtonAction(const std::shared_ptr<VqModelObjectButton>& model) override;
    void applyPendingRestart(int restartFlags);
    void requestRestart(unsigned flags) override;
    void setRequestedPause(bool paused);
    void setPaused(bool paused);
    void setGameOver(bool gameOver);
    void resetScoreComponents();
    void killAllEnemies() override;
    void storeCheckpoint(const CCPoint& position, std::uint32_t sectionId) override;
    void activateCheckpointPowerup() override;
    void onRestartButton(CCObject* sender);
    // Every measure back to its last commit (0 without one).
    static void scoreRecordRollback(ScoreRecord& record);
    // Every measure's commit takes its current value.
    static void scoreRecordCommit(ScoreRecord& record);
    // Depth first, every power-up under `node` starts dying.
    void killPowerups(CCNode* node);
    // A restart asked while the overlay was closing: it runs on the next frame instead
    // (called before that overlay is taken away, as its closing action would be lost).
    void takeDeferredRestart();

private:
    // --- keys and pause ---------------------------------------------------------------
    void pauseRun();
    void resumeRun();
    // The deferred part of jumpToScreen; true when it changed place.
    bool carryOutJump(const std::string& name, bool pause, int restartFlags, int openScreenArgument);

    // --- the field reset (VqPScreenSceneRestart.cpp) -----------------------------------
    // Brings the field back to its start: camera, timers, the sections that cover the
    // opening stretch and the init section's characters.
    void resetField();
    // The section the screens controller names, or the first one; the section's id.
    std::uint32_t streamStartSections();
    // Frames of no time until the sections cover the travelled distance.
    void catchUpStreaming();
    void workOffCreationQueue(const char* logLine);
    // Every world child but the kept ones (type flags 8) finished; both queues emptied.
    void clearWorld();
    void resetBackgroundLayers();
    // Puts the field back at the current checkpoint, when there is a sound one.
    void restoreCheckpoint(const CheckpointRecord& record);
    void restoreCamera(const CCPoint& cameraOffset);
    void refillPowerupsAtStart();
    // The first character's health model, else the one the last reset found.
    std::shared_ptr<VqModelComponentHealth> livesModel() const;
    // Takes this screen's score out of the global record and zeroes it.
    void dropScreenScore(const std::string& screenKey);
    std::shared_ptr<VqModelComponentHealth> m_healthModel;
    // Restart flags waiting for the overlay to finish closing.
    std::uint32_t m_deferredRestartFlags = 0;
    // True while resetField runs: its catch-up frames apply no restart.
    bool m_resetting = false;

    // --- construction and teardown (VqPScreenScene.cpp) --------------------------------
    void createPhysicsWorld();
    void createWorldLayer();
    void createFlashLayer();
    // The heads-up screen `name` over the field; without a name the field takes input.
    void showFirstOverlay(const std::string& name);
    void createBackgroundLayers();
    static void clampBackgroundScale(VqModelObjectBackground& background);
    void releaseInputController();
    // Empties both queues, releasing what their entries hold.
    void releaseQueues();
    // Deletes the world after every body's owner forgot its body, then listener and drawer.
    void releasePhysicsWorld();

    VqPGameFieldCamera* m_worldLayer = nullptr;
    std::shared_ptr<VqModelGeneralSettings> m_generalSettings;
    VqPGameplaySettings* m_gameplaySettings = nullptr;
    b2World* m_physicsWorld = nullptr;
    VqPContactListener* m_contactListener = nullptr;
    GLESDebugDraw* m_debugDraw = nullptr;
    CCArray* m_backgroundLayers = nullptr;
    VqPInputController* m_inputController = nullptr;
    std::vector<std::shared_ptr<VqModelLevelSection>> m_levelSections;
    float m_streamedDistance = 0.0f;
    float m_travelledDistance = 0.0f;
    float m_sectionChangeDistance = -FLT_MAX;
    std::string m_previousSectionName;
    std::string m_currentSectionName;
    VqPScreen* m_overlayUi = nullptr;
    bool m_paused = false;
    bool m_gameOver = false;
    bool m_magnetActive = false;
    unsigned m_liveSpawnedCopies = 0;
    std::uint32_t m_pendingRestartFlags = 0;
    bool m_requestedPause = false;
    float m_deathSlowdown = 0.0f;
    float m_deathTimer = 0.0f;
    float m_shakeTimeLeft = 0.0f;
    float m_flashTimeLeft = 0.0f;
    float m_flashDuration = 0.0f;
    CCSprite* m_flashLayer = nullptr;
    float m_smoothedFrameTime = 0.0f;
    std::vector<TeleportRequest> m_teleportQueue;
    std::vector<ObjectCreationEntry> m_creationQueue;
    std::vector<VqPObject*> m_mirrors;
    std::unordered_set<std::string> m_openedOverlayNames;
    float m_lastCharacterProgress = -FLT_MAX;
};

// The checkpoint record of `name`, made when absent.
CheckpointRecord& checkpointRecord(const std::string& name);
// Every switch is off again.
void clearSwitchStates();
