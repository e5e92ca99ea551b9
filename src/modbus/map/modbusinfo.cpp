// The map entry's constructor: the dynamic label it makes is complete here.
#include "modbusinfo.h"

#include "dynamiclabel.h"

TranslationInfo::TranslationInfo() : dynamicLabel(new XLTEQ::DynamicLabel) {}
