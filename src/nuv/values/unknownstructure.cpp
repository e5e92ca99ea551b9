// The name pair of the element kind that no value has.
#include "unknownstructure.h"

NUV_DEFINE_ABSTRACT_NAMES(UnknownStructure, "UnknownStructure", "UnknownStructure")
