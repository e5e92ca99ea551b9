// UnknownStructure, the element kind of the structure array the decoder builds for a
// structure key it does not know. No value has this class name, so such an array stays
// empty; the class only names the kind.
#pragma once

#include "nuvtype.h"

class UnknownStructure {
public:
    NUV_ABSTRACT_NAMES
    UnknownStructure() = delete;
};
