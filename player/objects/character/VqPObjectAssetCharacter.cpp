#include "objects/character/VqPObjectAssetCharacter.h"

#include "catalogue/assets/VqModelObjectAssetCharacter.h"

VqPObjectAssetCharacter::VqPObjectAssetCharacter(std::shared_ptr<VqModelObjectAssetCharacter> model)
    : VqPObjectAsset(std::move(model))
{
    setTypeFlags(kVqTypeCharacter);
}

std::shared_ptr<VqModelObjectAssetCharacter> VqPObjectAssetCharacter::characterModel() const
{
    return modelCast<VqModelObjectAssetCharacter>(model());
}

void VqPObjectAssetCharacter::jump()
{
    m_jumpHeld = true;
}

void VqPObjectAssetCharacter::endJump()
{
    m_jumpHeld = false;
}

void VqPObjectAssetCharacter::startRotateLeft()
{
    m_rotatingLeft = true;
}

void VqPObjectAssetCharacter::stopRotateLeft()
{
    m_rotatingLeft = false;
}

void VqPObjectAssetCharacter::startRotateRight()
{
    m_rotatingRight = true;
}

void VqPObjectAssetCharacter::stopRotateRight()
{
    m_rotatingRight = false;
}

void VqPObjectAssetCharacter::setShooting(bool shooting)
{
    m_shooting = shooting;
}

void VqPObjectAssetCharacter::setMoveDirection(const CCPoint& direction)
{
    m_moveDirection = direction;
}

void VqPObjectAssetCharacter::move(float x, float y)
{
    m_joystickVector = CCPoint(x, y);
}

void VqPObjectAssetCharacter::setAxisX(float x)
{
    m_axes.x = x;
}

void VqPObjectAssetCharacter::setAxisY(float y)
{
    m_axes.y = y;
}

void VqPObjectAssetCharacter::clearPowerups() {}

void VqPObjectAssetCharacter::setBodyPosition(const CCPoint& position)
{
    setPosition(position);
}
