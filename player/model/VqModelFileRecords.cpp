#include "model/VqModelFileRecords.h"

#include "model/VqMessagePack.h"

#include <cstdint>
#include <new>
#include <string>
#include <typeinfo>

namespace {

// Far deeper than any model record nests; it only keeps the claim check's own parse
// stack small (the unpack has a tighter nesting limit of its own).
constexpr unsigned kMaxCheckedDepth = 64;

// Walks one object without building it. The library's per-container limits still let
// each open container reserve room for as many elements as the bytes left could hold,
// so a chain of nested headers could reserve that many times over; every element takes
// at least one byte of its own, so a real object never claims more elements in total
// than it has bytes.
class ClaimCheck : public msgpack::null_visitor {
public:
    explicit ClaimCheck(std::size_t bytesLeft) : m_bytesLeft(bytesLeft) {}

    bool start_array(std::uint32_t count) { return enter(count); }
    bool end_array() { return leave(); }
    bool start_map(std::uint32_t pairs) { return enter(2ull * pairs); }
    bool end_map() { return leave(); }

    // Null while the object is within bounds.
    const char* refusal() const { return m_refusal; }

private:
    bool enter(std::uint64_t elements)
    {
        m_claimed += elements;
        if (m_claimed > m_bytesLeft) {
            m_refusal = "containers claim more elements than the file holds";
        } else if (++m_depth > kMaxCheckedDepth) {
            m_refusal = "containers nested too deeply";
        }
        return m_refusal == nullptr;
    }
    bool leave()
    {
        --m_depth;
        return true;
    }

    std::uint64_t m_bytesLeft;
    std::uint64_t m_claimed = 0;
    unsigned m_depth = 0;
    const char* m_refusal = nullptr;
};

// Truncated or malformed data passes: the unpack that follows reports it in its own words.
void checkClaims(const char* bytes, std::size_t size, std::size_t offset)
{
    ClaimCheck check(size - offset);
    msgpack::parse(bytes, size, offset, check);
    if (check.refusal()) {
        throw VqModelFileError(check.refusal());
    }
}

// What one walk reuses from record to record: the parse's zone and the record wrapper.
struct RecordScratch {
    msgpack::zone zone;
    VqMessagePack record;
};

// Visits the record at `offset` and moves past it; false at a nil object (the end mark).
bool visitRecord(const char* bytes, std::size_t size, std::size_t& offset, RecordScratch& scratch,
                 const std::function<void(const VqMessagePack&)>& visit)
{
    checkClaims(bytes, size, offset);
    scratch.zone.clear();
    const msgpack::object object = unpackModelObject(scratch.zone, bytes, size, offset);
    if (object.type == msgpack::type::NIL) {
        return false;
    }
    if (object.type != msgpack::type::MAP) {
        throw VqModelFileError("a record that is not a map");
    }
    msgpackConvertIndexedMap(object, scratch.record);
    visit(scratch.record);
    return true;
}

[[noreturn]] void throwBadData(std::size_t recordStart, const std::string& reason)
{
    throw VqModelFileError("bad data at byte " + std::to_string(recordStart) + " (" + reason + ")");
}

} // namespace

void forEachModelRecord(std::span<const unsigned char> data,
                        const std::function<void(const VqMessagePack& record)>& visit)
{
    const char* bytes = reinterpret_cast<const char*>(data.data());
    std::size_t offset = 0;
    RecordScratch scratch;
    while (offset < data.size()) {
        const std::size_t recordStart = offset;
        try {
            if (!visitRecord(bytes, data.size(), offset, scratch, visit)) {
                return;
            }
        } catch (const std::bad_cast&) {
            // msgpack::type_error, whose own text is only "std::bad_cast".
            throwBadData(recordStart, "a value of the wrong type");
        } catch (const std::bad_alloc&) {
            throwBadData(recordStart, "more data than memory holds");
        } catch (const std::exception& error) {
            throwBadData(recordStart, error.what());
        }
    }
}
