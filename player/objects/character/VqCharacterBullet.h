// The models of a character's bullet spawner: an obstacle that shows the character's
// "Bullet Animation" with a box outline of its first frame, carrying a copy of the
// character's damage, and a spawner unit placed with it that shoots on the shoot action.
// None of them is registered: they live as long as the spawner that uses them.
#pragma once

#include <memory>

class VqModelAssetCharacter;
class VqModelObjectAssetUnit;

// The spawner's unit model, drawn `characterZOrder` - 1 deep; none when the character
// has no bullet animation or it has no frames.
std::shared_ptr<VqModelObjectAssetUnit> makeBulletSpawnerModel(const VqModelAssetCharacter& character,
                                                               int characterZOrder);
