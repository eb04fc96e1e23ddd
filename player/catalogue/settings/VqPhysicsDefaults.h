// VqPhysicsDefaults: the game field's starting physics and speed values that the
// general settings carry outside their attributes. Only the settings' dictionary form
// fills them; model files leave these defaults, which the running gameplay settings
// start from. Forces and speeds are in physics units (20 screen points per metre).
#pragma once

#include "base/CCGeometry.h"

struct VqPhysicsDefaults {
    CCPoint gravity{0.0f, -50.0f};
    CCPoint moveSpeed{0.0f, 0.0f};
    CCPoint bounceForce{0.0f, 0.0f};
    CCPoint jump{0.0f, 5.0f};
    CCPoint characterFriction{0.8f, 1.0f};
    float jumpTimeout = 0.25f; // seconds
    float jumpCounter = 0.0f;
    float jumpGroundThreshold = 0.01f;
    float leftLeanForce = 0.0f;
    float rightLeanForce = 0.0f;
    float simulationTimeScale = 1.0f;
    float friction = 0.0f;
    float velocityScale = 1.0f;
    float rotationScale = 1.0f;
    float restitution = 0.0f;
    float platformFriction = 1.0f;
    float scoreMultiplier = 0.0f;
    float backDeletionThreshold = 300.0f; // screen points behind the camera
    float sidesDeletionThreshold = 550.0f;
    float gameSpeedMin = 3.0f;
    float gameSpeedMax = 10.0f;
    float gameSpeedIncrease = 0.1f;
    float gameSpeedCurrent = 3.0f;
    bool jumpFromGround = false;
    bool fixedRotation = false;
    bool fixedPosition = false;
    bool forcedMovement = true;
    bool autoImageDirection = false;
};
