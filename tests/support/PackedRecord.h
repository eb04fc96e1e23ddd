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

inline std::string bytesOf(const VqMessagePack& map)
{
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, map.toObject());
    return std::string(buffer.data(), buffer.size());
}

inline PackedRecord recordFromBytes(const std::string& bytes)
{
    PackedRecord record;
    std::size_t offset = 0;
    record.handle = unpackModelObject(bytes.data(), bytes.size(), offset);
    msgpackConvertIndexedMap(record.handle.get(), record.map);
    return record;
}
