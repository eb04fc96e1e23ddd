/*
 * Splits the saved texts into named records and moves their numbers through string streams fixed
 * to the classic locale. The writer's facet swaps non-finite doubles for finite ones, and the
 * reader takes only whole tokens, reading into a temporary so a bad token never touches the
 * target.
 */
#include "services/VqRecordText.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <locale>
#include <string>
#include <type_traits>

namespace {

// Every floating value in the texts is a 32-bit float, so the nearest finite value is
// the float range's end.
class FiniteNumberPut : public std::num_put<char> {
protected:
    // Float output reaches here too, since the stream widens a float to double; e.g. +inf is
    // written as 3.4028235e+38 and -inf as its negative.
    iter_type do_put(iter_type out, std::ios_base& format, char fill, double value) const override
    {
        if (std::isnan(value)) {
            value = 0.0;
        } else if (std::isinf(value)) {
            value = std::copysign(static_cast<double>(FLT_MAX), value);
        }
        return std::num_put<char>::do_put(out, format, fill, value);
    }
};

template <typename T>
bool parseWhole(std::string_view token, T& value)
{
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, value);
    // Both checks are needed: from_chars accepts a leading part, so "12x" would read 12 without
    // the end test.
    return error == std::errc() && stop == end;
}

template <typename T>
bool parseToken(std::string_view token, T& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        // Starting at -1 makes a token that fails to parse land outside 0 and 1.
        int number = -1;
        const bool read = parseWhole(token, number) && (number == 0 || number == 1);
        value = number == 1;
        return read;
    } else if constexpr (std::is_floating_point_v<T>) {
        // from_chars takes "inf" and "nan", which the writer never puts.
        return parseWhole(token, value) && std::isfinite(value);
    } else {
        return parseWhole(token, value);
    }
}

} // namespace

std::vector<VqNamedRecord> splitNamedRecords(std::string_view text)
{
    std::vector<VqNamedRecord> records;
    std::size_t start = 0;
    // `<=` lets the piece after the last ";" be read; an empty text gives one empty piece and no
    // record.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        if (!piece.empty()) {
            // E.g. "Act 1: Forest:3" gives name "Act 1: Forest" and values "3".
            const std::size_t colon = piece.rfind(':');
            if (colon == std::string_view::npos) {
                records.push_back({piece, {}});
            } else {
                records.push_back({piece.substr(0, colon), piece.substr(colon + 1)});
            }
        }
        start = end + 1;
    }
    return records;
}

std::istringstream classicReader(std::string_view text)
{
    std::istringstream reader{std::string(text)};
    reader.imbue(std::locale::classic());
    return reader;
}

std::ostringstream classicWriter()
{
    // Built once; the locale owns and deletes the facet.
    static const std::locale finiteClassic(std::locale::classic(), new FiniteNumberPut);
    std::ostringstream writer;
    writer.imbue(finiteClassic);
    writer.precision(8);
    return writer;
}

template <typename T>
bool readRecordNumber(std::istream& in, T& value)
{
    std::string token;
    T read{};
    if (!(in >> token) || !parseToken(token, read)) {
        return false;
    }
    value = read;
    return true;
}

template bool readRecordNumber(std::istream&, float&);
template bool readRecordNumber(std::istream&, std::int32_t&);
template bool readRecordNumber(std::istream&, bool&);
