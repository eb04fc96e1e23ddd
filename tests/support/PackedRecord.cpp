/*
 * Packs a wrapper's map into message-pack bytes and reads bytes back into a record whose handle
 * owns the unpacked data that the record's map points into.
 */
#include "PackedRecord.h"

std::string bytesOf(const VqMessagePack& map)
{
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, map.toObject());
    return std::string(buffer.data(), buffer.size());
}

PackedRecord recordFromBytes(const std::string& bytes)
{
    PackedRecord record;
    std::size_t offset = 0;
    // The offset starts at 0: one object is read from the start of the bytes.
    record.handle = unpackModelObject(bytes.data(), bytes.size(), offset);
    msgpackConvertIndexedMap(record.handle.get(), record.map);
    return record;
}
