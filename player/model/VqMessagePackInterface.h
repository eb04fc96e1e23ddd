// The five serialisation operations that models, attributes and animation curves share:
// key collection (for writing a key list), the attributes pass and the connections pass
// of the model files, each in both directions.
#pragma once

#include "model/VqKeyName.h"

#include <array>

class VqMessagePack;

class VqMessagePackInterface {
public:
    virtual ~VqMessagePackInterface() = default;

    // Adds the key names this object would write to the key table's collected set.
    virtual void collectKeys() const = 0;
    virtual void pack(VqMessagePack& map) const = 0;
    virtual void unpack(const VqMessagePack& map) = 0;
    virtual void packConnections(VqMessagePack& map) const = 0;
    virtual void unpackConnections(const VqMessagePack& map) = 0;

    // Writes four floats (a colour's r, g, b, a or a rectangle's x, y, width, height)
    // under `name`, with the setters' rules (zone first, then key collection).
    static void packKeyValue(VqMessagePack& map, const VqKeyName& key, const std::array<float, 4>& values);
};
