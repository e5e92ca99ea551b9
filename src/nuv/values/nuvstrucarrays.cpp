// The fifteen structure array kinds, made once here where every element class is known.
#include "nuvstrucarray.h"

#include "alarmtype.h"
#include "datetypes.h"
#include "eventtype.h"
#include "extendedhandletype.h"
#include "logrecordtype.h"
#include "nuvtypelist.h"
#include "pairtypes.h"
#include "statement.h"
#include "stringarraytype.h"
#include "unknownstructure.h"
#include "waveformtype.h"

// Explicit instantiation compiles each array class in full, including Element(), whose
// dynamic_cast needs a complete T, so the element headers must come first. Every line answers an
// extern template declaration in the header.
template class NUVStrucArray<AlarmType>;
template class NUVStrucArray<EventType>;
template class NUVStrucArray<ExtendedHandleType>;
template class NUVStrucArray<NUVTypeList>;
// Only this kind meets the requires clause of AppendClone, so the other instantiations leave that
// member out.
template class NUVStrucArray<LogRecordType>;
template class NUVStrucArray<MethodSecurityType>;
template class NUVStrucArray<RangeType>;
template class NUVStrucArray<StringArrayType>;
template class NUVStrucArray<UnsignedArrayArrayType>;
template class NUVStrucArray<WaveformType>;
template class NUVStrucArray<DateType>;
template class NUVStrucArray<CalendarType>;
template class NUVStrucArray<ProfileType>;
template class NUVStrucArray<UnknownStructure>;
template class NUVStrucArray<Statement>;
