// ZMXmsg, the base of the system's exceptions, and the small helpers around it: the null-pointer
// check, the owned-pointer routines and the text of a host component error.
#pragma once

#include "zmstring.h"

#include <cstdint>

class ZMXmsg {
public:
    explicit ZMXmsg(const ZMString& message) : mMessage(message) {}
    explicit ZMXmsg(const char* message) : mMessage(message) {}
    virtual ~ZMXmsg() = default;
    ZMString Message() const { return mMessage; }
    const ZMString& MessageRef() const { return mMessage; }

private:
    ZMString mMessage;
};

// Throws ZMXmsg "Null pointer" followed by the path of the source file that holds the check.
[[noreturn]] void ThrowNullPointer();

// Returns p, or throws the "Null pointer" ZMXmsg when p is null.
template <class T>
inline T* NonNull(T* p)
{
    if (!p) ThrowNullPointer();
    return p;
}

// Destroys an owned heap object (string, container, value, polymorphic object) and nulls the
// owning pointer; a null pointer is left null.
template <class T>
inline void DeleteAndNull(T*& owned)
{
    delete owned;
    owned = nullptr;
}

// Destroys the owned heap object and stores the new one in its place.
template <class T>
inline void ReplaceOwned(T*& owned, T* replacement)
{
    delete owned;
    owned = replacement;
}

inline void DeleteString(ZMString* text) { delete text; }

// An error reported by a host component: its 32-bit result code and, when the component
// supplied error information, its description.
struct ComError {
    uint32_t code = 0;
    bool hasErrorInfo = false;
    ZMString description;
};

// The description when the error carries error information (empty when it has none); otherwise
// the standard text of the code.
ZMString ComErrorText(const ComError& error);
