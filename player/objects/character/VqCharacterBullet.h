// The models of a character's bullet spawner: an obstacle that shows the character's
// "Bullet Animation" with a box outline of its first frame, carrying a copy of the
// character's damage, and a spawner unit placed with it that shoots on the shoot action.
// None of them is registered: they live as long as the spawner that uses them.
#pragma once

#include <memory>

class b2World;
class VqModelAssetCharacter;
class VqModelObjectAssetUnit;
class VqPObjectAssetCharacter;

// The spawner's unit model, drawn `characterZOrder` - 1 deep; none when the character
// has no bullet animation or it has no frames.
std::shared_ptr<VqModelObjectAssetUnit> makeBulletSpawnerModel(const VqModelAssetCharacter& character,
                                                               int characterZOrder);

// Builds the character's shooting unit from the bullet models and makes it a child of
// `character`: a spawner with type flags 1 and its sensor body in `world`. Nothing when
// the character has no bullet animation with frames.
void addBulletSpawner(VqPObjectAssetCharacter& character, b2World* world);
