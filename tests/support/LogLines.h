// Reading a run's log in tests: where the expected lines stand, in their order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The byte offset of each of `lines` in `text`, each searched after the one before it
// was found; npos for one missing or out of order.
std::vector<std::size_t> positionsInOrder(const std::string& text, const std::vector<std::string>& lines);
