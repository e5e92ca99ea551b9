// BadDataFile: the error of a tree text that does not parse.
#pragma once

#include "zmxmsg.h"

class BadDataFile : public ZMXmsg {
public:
    BadDataFile() : ZMXmsg("\nTEQOBJS LEVEL 1 EXCEPTION: Parse Error\n") {}
};
