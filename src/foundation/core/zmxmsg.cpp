// The null-pointer exception.
#include "zmxmsg.h"

void ThrowNullPointer()
{
    static const ZMString message = ZMString("Null pointer") + "src/foundation/zmxmsg.h";
    throw ZMXmsg(message);
}
