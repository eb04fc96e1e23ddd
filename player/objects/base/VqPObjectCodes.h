// The object states and object-type codes that every scene object, the game field, the
// contact handling and the components share.
#pragma once

// What an object is doing. Input moves it between idle and jumping; dying leads only to
// finished, and a finished object is removed by whoever updates it next.
enum VqObjectState : int {
    kVqStateIdle = 0,
    kVqStateMoving = 1, // for a teleport: it holds an occupant
    kVqStateShooting = 2,
    kVqStateJumping = 3,
    kVqStateDying = 4,
    kVqStateFinished = 5,
};

// Dying or finished: the object takes no further part in play.
inline constexpr bool isGoneState(int state)
{
    return state == kVqStateDying || state == kVqStateFinished;
}

// No state waits to be applied.
inline constexpr int kVqNoPendingState = -1;

// The object-type word: one code per class, compared by equality, plus two modifier
// bits ORed on. Character and unit are also tested bitwise.
enum VqObjectType : int {
    kVqTypeCharacter = 0x1,
    kVqTypeUnit = 0x2, // obstacle, enemy, platform, bullet, decoration
    kVqTypePowerup = 0x4,
    kVqTypeBackgroundLayer = 0x8,
    kVqTypeSpawnedCopy = 0x10, // modifier: a unit's spawned copy
    kVqTypeEffect = 0x20,      // light, trail, flag, particles
    kVqTypeTextLabel = 0x40,
    kVqTypeLogic = 0x80, // logic, path, gatekeeper, screen jump
    kVqTypeTeleport = 0x100,
    kVqTypeOnPath = 0x200, // modifier: held by a path
    kVqTypeGroup = 0x400,
    kVqTypeMirror = 0x800,
};
