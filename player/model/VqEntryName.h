// How package entry names compare: with ASCII case folding, as on the system the games
// were made on ("keys.PACK" is "Keys.pack"); bytes outside ASCII (UTF-8 names) stand as
// they are. The reader locates entries by it and the loader counts loaded entries by it,
// so the two always agree on which names are one entry.
#pragma once

#include <string>
#include <string_view>

// The name with A to Z made a to z: equal results name one entry.
std::string foldedEntryName(std::string_view name);
