// The exceptions with which a statement's implementation reports a method-level failure: the
// program translator catches them by type (before ZMXmsg) and answers the statement with an
// ExceptionType result carrying the code (and the text, where there is one).
#pragma once

#include "zmstring.h"
#include "zmxmsg.h"

#include <cstdint>

// A bare error code of a failed statement: "Except_type <code>".
class Except_type : public ZMXmsg {
public:
    explicit Except_type(uint32_t code);

    uint32_t Code() const { return mCode; }

private:
    uint32_t mCode;
};

namespace XLTEQ {

// A failure of a mapped value (scaling, a register reference) with the code and the text of
// the error result it becomes. Its message is the text, or "MappedTEQException <code>" for an
// empty text.
class MappedTEQException : public ZMXmsg {
public:
    MappedTEQException(uint32_t code, const ZMString& text);

    uint32_t Code() const { return mCode; }
    const ZMString& Text() const { return mText; }

private:
    uint32_t mCode;
    ZMString mText;
};

} // namespace XLTEQ
