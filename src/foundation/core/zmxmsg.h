// ZMXmsg, the base of the system's exceptions, and the small helpers around it: the null-pointer
// check and the owned-pointer routines.
#pragma once

#include "zmstring.h"

#include <exception>

// Every failure the system raises itself is a ZMXmsg or one of its subclasses, carrying its text.
// It is a std::exception whose what() is that text, so code that knows only the standard base
// still reports it; handlers that tell the system's failures apart catch ZMXmsg (and its
// subclasses, most specific first) before std::exception.
class ZMXmsg : public std::exception {
public:
    explicit ZMXmsg(const ZMString& message) : mMessage(message) {}
    explicit ZMXmsg(const char* message) : mMessage(message) {}
    ZMString Message() const { return mMessage; }
    const ZMString& MessageRef() const { return mMessage; }
    // The message's characters; they live as long as this object (the message never changes).
    const char* what() const noexcept override { return mMessage.c_str(); }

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
