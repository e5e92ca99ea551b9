// Every structure value and the two payload-free values, for code that uses many of them.
#pragma once

#include "alarmtype.h"
#include "datetypes.h"
#include "eventtype.h"
#include "exceptiontype.h"
#include "extendedhandletype.h"
#include "logrecordtype.h"
#include "nuvstructure.h"
#include "nuvtypelist.h"
#include "pairtypes.h"
#include "stringarraytype.h"
#include "unknownstructure.h"
#include "voidtype.h"
#include "waveformtype.h"
