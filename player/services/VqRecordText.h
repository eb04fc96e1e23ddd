// The shape the saved texts of scores, checkpoints and lock states share: records cut at
// ";" (empty pieces skipped), each a name, ":" and its values. The name runs to the last
// ":": the numbers and lock values after it never hold one, while a world name may
// ("Act 1: Forest"). A piece without ":" is all name. A ";" inside a name cannot be
// told apart from the separator.
//
// Numbers in these texts are written and read in the classic locale whatever the
// program's global locale says, so a decimal comma never reaches the store.
#pragma once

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

// String streams in the classic locale; the writer also keeps eight significant digits.
std::istringstream classicReader(std::string_view text);
std::ostringstream classicWriter();
