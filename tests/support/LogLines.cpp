/*
 * Finds each expected line after the previous match; a missing line leaves the search start
 * unchanged for the next line.
 */
#include "LogLines.h"

std::vector<std::size_t> positionsInOrder(const std::string& text, const std::vector<std::string>& lines)
{
    std::vector<std::size_t> positions;
    std::size_t from = 0;
    for (const std::string& line : lines) {
        const std::size_t at = text.find(line, from);
        positions.push_back(at);
        from = at == std::string::npos ? from : at + line.size();
    }
    return positions;
}
