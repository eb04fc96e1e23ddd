// VqPObjectAssetCharacter: a player character. The input controller drives it: a held
// direction, jumps, rotation, shooting, the gamepad's stick, and placing or shifting it
// with the camera. So far it keeps what it was told; its movement, animations and body
// come with the character's own behaviour.
#pragma once

#include "objects/base/VqPObjectAsset.h"

#include "base/CCGeometry.h"

class VqModelObjectAssetCharacter;

class VqPObjectAssetCharacter : public VqPObjectAsset {
public:
    explicit VqPObjectAssetCharacter(std::shared_ptr<VqModelObjectAssetCharacter> model);

    // The placement it was built from; empty when its model is of another class.
    std::shared_ptr<VqModelObjectAssetCharacter> characterModel() const;

    virtual void jump();
    virtual void endJump();
    virtual void startRotateLeft();
    virtual void stopRotateLeft();
    virtual void startRotateRight();
    virtual void stopRotateRight();
    virtual void setShooting(bool shooting);
    // The sum of the held direction actions, not normalised.
    virtual void setMoveDirection(const CCPoint& direction);
    // The on-screen joystick's vector.
    virtual void move(float x, float y);
    // The gamepad stick, each axis in -1 to 1.
    virtual void setAxisX(float x);
    virtual void setAxisY(float y);
    virtual void clearPowerups();
    // Moves the body (and with it the node) to `position`, in points.
    virtual void setBodyPosition(const CCPoint& position);

    // A directly moved character follows a point of its own instead of its body.
    bool isDirectMovement() const { return m_directMovement; }
    const CCPoint& moveVelocity() const { return m_moveVelocity; }
    void setMoveVelocity(const CCPoint& velocity) { m_moveVelocity = velocity; }

    bool isJumpHeld() const { return m_jumpHeld; }
    bool isRotatingLeft() const { return m_rotatingLeft; }
    bool isRotatingRight() const { return m_rotatingRight; }
    bool isShooting() const { return m_shooting; }
    const CCPoint& moveDirection() const { return m_moveDirection; }
    const CCPoint& joystickVector() const { return m_joystickVector; }
    const CCPoint& axes() const { return m_axes; }

protected:
    void setDirectMovement(bool direct) { m_directMovement = direct; }

private:
    bool m_directMovement = false;
    bool m_jumpHeld = false;
    bool m_rotatingLeft = false;
    bool m_rotatingRight = false;
    bool m_shooting = false;
    CCPoint m_moveVelocity;
    CCPoint m_moveDirection;
    CCPoint m_joystickVector;
    CCPoint m_axes;
};
