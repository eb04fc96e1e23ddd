/*
 * Swaps the program's global C++ locale for one with a comma decimal mark and dot thousands
 * grouping, and restores the old one on destruction. Also sorts the ";"-separated records of a
 * saved text into a fixed order.
 */
#include "SavedTextSupport.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

class CommaNumpunct : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // "\3" means groups of three digits, so 1234567 prints as 1.234.567 where grouping applies.
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

ScopedCommaLocale::ScopedCommaLocale()
    : m_previous(std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct)))
{
}

ScopedCommaLocale::~ScopedCommaLocale()
{
    std::locale::global(m_previous);
}

std::string sortedRecords(const std::string& text)
{
    std::vector<std::string> records;
    std::istringstream in(text);
    // A trailing ";" adds no empty record, because getline fails at end of input; an empty text
    // gives no records and an empty result.
    for (std::string record; std::getline(in, record, ';');) {
        records.push_back(record);
    }
    std::sort(records.begin(), records.end());
    std::string joined;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // No separator goes before the first record, so "b;a" becomes "a;b".
        joined += (i == 0 ? "" : ";") + records[i];
    }
    return joined;
}
