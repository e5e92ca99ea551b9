// Helpers shared by the value tests: a value's wire form as hex text, and the message of the
// exception a call throws.
#pragma once

#include "nuvtype.h"
#include "nuvwriter.h"
#include "wirehex.h"

#include <string>

inline std::string Wire(const NUVType& value)
{
    NuvWriter writer;
    NUVType::write(value, writer);
    return ToHex(writer.Bytes());
}

// The message of the E that f throws, or "no exception".
template <class E, class F>
ZMString MessageOf(F&& f)
{
    try {
        f();
    } catch (const E& e) {
        return e.Message();
    }
    return "no exception";
}
