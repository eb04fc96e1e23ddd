// Class identity of models and attributes: one 32-bit hash per class, taken from the
// class's run-time type identity and computed once. Only equality and order of these
// values matter, and they never leave the running process.
#pragma once

#include <typeinfo>

template <class T>
unsigned typeHashOf()
{
    // A function-local static: the first caller (main or loading thread) computes it,
    // a concurrent first caller waits for it.
    static const unsigned hash = static_cast<unsigned>(typeid(T).hash_code());
    return hash;
}
