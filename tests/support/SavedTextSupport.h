// Helpers for tests of the saved texts (scores, checkpoints, lock states).
//
// ScopedCommaLocale makes the program's global C++ locale one whose decimal mark is ","
// (and which groups thousands with "."), for the lifetime of the object, so tests can
// show that a writer or reader of saved texts does not follow the global locale.
#pragma once

#include <locale>
#include <string>

class ScopedCommaLocale {
public:
    ScopedCommaLocale();
    ~ScopedCommaLocale();
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

private:
    std::locale m_previous;
};

// The ";"-separated records of a saved text, sorted and joined again: the tables are
// hash maps, so only the set of records is fixed, not their order.
std::string sortedRecords(const std::string& text);
