// NuvError, the exception of the NUV wire codec: a failure of the writer or of the binary
// reader, carrying its NUVErrors code.
#pragma once

#include "nuvcodes.h"
#include "zmxmsg.h"

// Thrown by the writer's primitives and by the reader at the first fault. Its message is
// "NUV codec error " and the code in decimal. The codec's entry points turn it into the value
// model's ParseError (NUVType::write) or into the code (NuvBinaryParseEntry); only a value's
// Encode or WriteValue called directly lets it through.
class NuvError : public ZMXmsg {
public:
    explicit NuvError(NUVErrors code);
    NUVErrors Code() const { return mCode; }

private:
    NUVErrors mCode;
};

// Throws NuvError for code; kept out of line so that the many checks on the codec's paths stay
// small.
[[noreturn]] void ThrowNuvError(NUVErrors code);
