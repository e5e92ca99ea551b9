// STUB standing in for the string-object parser until it is built: every text gives the null
// result. Delete this file when the parser's own source arrives.
#include "stringobjectparser.h"

NUVType* ParseStringObject(MemoryBlob*, ZMString)
{
    return nullptr;
}
