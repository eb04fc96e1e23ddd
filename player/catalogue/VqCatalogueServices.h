// VqCatalogueServices: the run-time services that a few model methods call (saved
// progress, the lock-state map, the screens controller, the running gameplay settings).
// Those services sit above the catalogue and install their entry points here when they
// start; until then every hook has a safe default: no ads removed, the first character
// selected, nothing unlocked or saved, no level section being played, and power-up
// overrides that go nowhere.
#pragma once

#include "base/CCGeometry.h"

#include <functional>
#include <optional>
#include <string>

// The running gameplay values that a "kPowerupGameplay" power-up replaces while it lasts,
// already scaled into the units of the running settings.
struct VqPowerupGameplayOverrides {
    // The power-up model's name, for the log of a replaced value.
    std::string powerupName;
    CCPoint moveSpeed;
    CCPoint gravity;
    CCPoint upForce;
    float upForceCounter = 0.0f;
    float upForceDuration = 0.0f;
    // Absent when the power-up leaves the running threshold as it is.
    std::optional<float> jumpGroundThreshold;
    bool jumpFromGround = false;
    float rightLeanForce = 0.0f;
    float leftLeanForce = 0.0f;
    float gameSpeedMin = 0.0f;
    float gameSpeedMax = 0.0f;
    float gameSpeedIncrease = 0.0f;
    float friction = 0.0f;
    float simulationTimeScale = 0.0f;
    float velocityScale = 0.0f;
    float rotationScale = 0.0f;
    CCPoint bounceForce;
    float restitution = 0.0f;
    float scoreMultiplier = 0.0f;
    CCPoint characterFriction;
    float platformFriction = 0.0f;
    // Degrees.
    float gameplayAngle = 0.0f;
    bool fixedRotation = false;
};

struct VqCatalogueServices {
    // Saved progress.
    std::function<bool()> isRemoveAds = [] { return false; };
    // The index of the selected character among the character asset models.
    std::function<int()> selectedCharacter = [] { return 0; };
    std::function<void(int index)> unlockCharacter = [](int) {};
    std::function<void()> saveProgress = [] {};
    // Marks the key unlocked in the lock-state map.
    std::function<void(const std::string& key)> unlockLockState = [](const std::string&) {};

    // Screens controller: the level section being played (0: none) and the one after a
    // section in its game-field screen (0: none).
    std::function<unsigned()> levelSectionId = [] { return 0u; };
    std::function<unsigned(unsigned id)> nextLevelSectionId = [](unsigned) { return 0u; };

    // Gameplay settings: keep the running values for the later restore, then take these.
    std::function<void(const VqPowerupGameplayOverrides&)> applyPowerupOverrides =
        [](const VqPowerupGameplayOverrides&) {};
};

// The one set of hooks of the run.
VqCatalogueServices& catalogueServices();
