// NUVType::write, the entry through which a value is appended to a wire reply.
#include "nuvtype.h"
#include "nuvwriter.h"

#include <string>

void NUVType::write(const NUVType& value, NuvWriter& writer)
{
    try {
        value.WriteValue(writer);
    } catch (const NuvError& error) {
        const std::string text = "Caught parse error " + std::to_string(static_cast<int32_t>(error.Code())) +
                                 " during NUVType::write";
        throw ParseError(ZMString(text.c_str()));
    }
}
