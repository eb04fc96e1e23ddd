// VqPObjectAssetPowerup: a power-up placed in the game field. A character that touches it
// collects it: in its next update the power-up plays its start sound and animation (on
// the spot, on the collector or fixed to the screen), shakes or flashes the camera, adds
// its rewards to the score records with rising labels and applies its type's effect.
// After "Duration" it ends, undoes the effect and plays its end sound; it finishes once
// its reward labels have run out.
//
// One class, its work in files by concern: construction and the overridden queries
// (this file's .cpp), collection, states and the frame (Update), the effects table
// (Effects).
#pragma once

#include "objects/base/VqPObjectAsset.h"

#include <memory>
#include <string>

class CCLabelBMFont;
class VqModelAnimation;
class VqModelObjectAssetPowerup;

class VqPObjectAssetPowerup : public VqPObjectAsset {
public:
    explicit VqPObjectAssetPowerup(std::shared_ptr<VqModel> model);
    ~VqPObjectAssetPowerup() override;

    // True once collected and running.
    bool isActivated() const { return m_activated; }
    // A copy of the asset's "Powerup Type".
    std::string powerupTypeName() const;

    void activate();
    void deactivate();

    void update(float dt) override;
    void setVisible(bool visible) override;
    void setState(int state) override;
    CCRect boundingRect() override;
    void wakeUp() override;
    bool castsShadow() override;
    void setMovementEnabled(bool enabled) override;
    void createPhysicsBody(b2World* world, bool onlyWhenNeeded) override;
    void beginContact(VqPObject* other, b2Contact* contact, bool began) override;

    // For the field's tests and the placement: what the power-up holds now.
    VqPObjectAsset* collector() const { return m_collector; }
    VqPAnimationObject* idleAnimation() const { return m_idleAnimation; }
    VqPAnimationObject* startAnimation() const { return m_startAnimation; }
    CCLabelBMFont* coinLabel() const { return m_coinLabel.label; }
    CCLabelBMFont* pointsLabel() const { return m_pointsLabel.label; }

    // The bounding size is measured once per run; a new run (and each test) measures
    // again.
    static void forgetMeasuredSize();

private:
    struct RewardLabel {
        CCLabelBMFont* label = nullptr;
        bool shown = false;
        float time = 0.0f;
    };

    // Whether the input controller exists and has a character alive.
    static bool hasLiveCharacter();

    void onStartAnimationEnd();
    void onCollectorRemoved(VqPObjectAsset* source, VqPObject* other);
    void forgetCollector();
    void deleteStartSound();

    // Construction.
    VqPAnimationObject* makeAnimation(const std::shared_ptr<VqModelAnimation>& animation) const;
    void makeLabel(RewardLabel& label, int reward, bool show);

    // Activation and deactivation steps.
    // The deactivation without its end sound.
    void endEffect();
    void showStartAnimation();
    void playStartSound();
    void applyAnimationBehaviour();
    void showRewardLabels();
    void applyCameraEffects();
    void addRewards();
    void applyEffect();
    void undoEffect();
    void takeStartAnimationOffCollector();
    // Stops `animation` and takes it off its parent; nothing for none.
    static void detach(VqPAnimationObject* animation);
    void finishUnlessLabelsShow();

    // The frame.
    void fadeStartSound(float dt);
    void updateLabel(RewardLabel& label, float dt);
    void followCollector();
    void followScreen();
    void countDown(float dt);
    void runPendingRequests();

    std::shared_ptr<VqModelObjectAssetPowerup> m_powerupModel;
    VqPAnimationObject* m_idleAnimation = nullptr;
    VqPAnimationObject* m_startAnimation = nullptr;
    RewardLabel m_coinLabel;
    RewardLabel m_pointsLabel;
    bool m_followsCharacter = false;
    bool m_followsScreen = false;
    bool m_nextCheckpointPending = false;
    bool m_endGamePending = false;
    float m_remainingTime = 0.0f;
    bool m_exclusive = false;
    bool m_activated = false;
    VqPObjectAsset* m_collector = nullptr;
    VqSound* m_startSound = nullptr;
};
