// A model record packed to bytes and read back as a model file holds it, for tests of
// the model framework and the catalogue.
#pragma once

#include "model/VqMessagePack.h"

#include <string>

// The handle keeps the unpacked data alive for the wrapper that points into it.
struct PackedRecord {
    msgpack::object_handle handle;
    VqMessagePack map;
};

std::string bytesOf(const VqMessagePack& map);
PackedRecord recordFromBytes(const std::string& bytes);
