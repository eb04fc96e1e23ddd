// What must hold for a game field on every frame of a long run: each Box2D body and
// joint belongs to no object or to a live object under the world layer, bodies and
// nodes of the world layer sit at finite positions and angles, and the counts that grow
// with play (world children, bodies, joints) stay below generous bounds. The first
// broken rule comes back as a sentence; empty when all hold.
#pragma once

#include <string>

class VqPScreenScene;

std::string fieldInvariantFault(const VqPScreenScene& field);
