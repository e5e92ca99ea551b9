// The statement-level exceptions.
#include "teqexceptions.h"

#include <string>

Except_type::Except_type(uint32_t code) : ZMXmsg(ZMString("Except_type ") + std::to_string(code).c_str()), mCode(code)
{
}

namespace XLTEQ {

MappedTEQException::MappedTEQException(uint32_t code, const ZMString& text)
    : ZMXmsg(text.isNull() ? ZMString("MappedTEQException ") + std::to_string(code).c_str() : text),
      mCode(code), mText(text)
{
}

} // namespace XLTEQ
