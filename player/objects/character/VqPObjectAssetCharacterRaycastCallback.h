// VqPObjectAssetCharacterRaycastCallback: what a character's ground ray finds: the
// nearest solid fixture of another object that does not die on contact.
#pragma once

#include <box2d/b2_world_callbacks.h>

class VqPObject;
class VqPObjectAssetCharacter;

class VqPObjectAssetCharacterRaycastCallback : public b2RayCastCallback {
public:
    explicit VqPObjectAssetCharacterRaycastCallback(const VqPObjectAssetCharacter* character)
        : m_character(character)
    {
    }

    // Sensors, fixtures of no object, the character's own and those of objects whose
    // destroy type is 1 or 3 are passed over; a hit clips the ray, so the last one
    // reported is the nearest.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    // The object hit; none when the ray found nothing.
    VqPObject* hit() const { return m_hit; }

private:
    VqPObject* m_hit = nullptr;
    const VqPObjectAssetCharacter* m_character;
};
