// The shape the saved texts of scores, checkpoints and lock states share: records cut at
// ";" (empty pieces skipped), each a name, ":" and its values. The name runs to the last
// ":": the numbers and lock values after it never hold one, while a world name may
// ("Act 1: Forest"). A piece without ":" is all name. A ";" inside a name cannot be
// told apart from the separator.
//
// Numbers in these texts are written and read in the classic locale whatever the
// program's global locale says, so a decimal comma never reaches the store.
#pragma once

#include <istream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

struct VqNamedRecord {
    std::string_view name;
    std::string_view values;
};

// The records of `text`, in order; views into `text`.
std::vector<VqNamedRecord> splitNamedRecords(std::string_view text);

// String streams in the classic locale; the writer also keeps eight significant digits
// and writes a floating value that is not finite as the nearest finite float (NaN as 0),
// since no reader takes "inf" or "nan" back.
std::istringstream classicReader(std::string_view text);
std::ostringstream classicWriter();

// Reads the next blank-separated token of `in` into `value` when the whole token is a
// finite decimal number of `value`'s type (for a bool, 0 or 1). Any other token ("inf",
// "nan", "abc") leaves `value` as it was and reading goes on with the next token, so a
// damaged number loses only itself. False when the token was unreadable or there was
// none. Made for float, std::int32_t and bool.
template <typename T>
bool readRecordNumber(std::istream& in, T& value);
