// The exceptions of the node-message layer. Each is a ZMXmsg whose message is its own class
// name (the base carries the thrower's text), so the module's top-level handler logs them
// like every other system failure.
#pragma once

#include "zmxmsg.h"

class VSIN_Exception : public ZMXmsg {
public:
    explicit VSIN_Exception(const char* message) : ZMXmsg(message) {}
    explicit VSIN_Exception(const ZMString& message) : ZMXmsg(message) {}
};

// A read met the end of its input.
class UnderflowStream : public VSIN_Exception {
public:
    UnderflowStream() : VSIN_Exception("UnderflowStream") {}
};

// Both password flags set, or a password count other than 0, 2 and 8.
class VSIN_PasswordLenErr : public VSIN_Exception {
public:
    VSIN_PasswordLenErr() : VSIN_Exception("VSIN_PasswordLenErr") {}
};

// A program operation on a body that carries no NUV message.
class NoNUV_MessageIncluded : public VSIN_Exception {
public:
    NoNUV_MessageIncluded() : VSIN_Exception("NoNUV_MessageIncluded") {}
};

// A poll operation on a body that is not a poll message.
class NoPollNUV_Message : public VSIN_Exception {
public:
    NoPollNUV_Message() : VSIN_Exception("NoPollNUV_Message") {}
};
