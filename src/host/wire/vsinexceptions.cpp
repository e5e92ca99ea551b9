// The node-message exceptions are header-only; this unit gives the library a translation unit.
#include "vsinexceptions.h"
