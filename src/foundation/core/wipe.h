// Wiping a copy of a secret (a password, a key, a connection string) before its memory is
// given back: explicit_bzero's stores are never dropped as dead, as a plain memset's may be.
#pragma once

#include <string.h>

#include <string>

inline void WipeText(std::string& text)
{
    explicit_bzero(text.data(), text.size());
    text.clear();
}
