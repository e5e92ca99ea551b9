// The printer of one value with its separator and unsigned mark.
#include "printqualified.h"

#include "nuvtype.h"

#include <ostream>

void PrintQualifiedValue(const NUVType* value, std::ostream& out, const char* separator)
{
    if (!value) return;
    if (!separator) separator = "";
    out << separator;
    value->PrintValue(out, separator);
    static const ZMString& unsignedName = MakeStaticName("UnsignedType");
    if (value->ClassName() == unsignedName) out << 'u';
}
