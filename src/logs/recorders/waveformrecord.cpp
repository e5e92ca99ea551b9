// The conversions of waveform records.
#include "waveformrecord.h"

#include "arraytype.h"
#include "logrecordtype.h"
#include "numerictypes.h"
#include "nuvtypecontainer.h"
#include "simplearray.h"
#include "waveformtype.h"
#include "zmxmsg.h"

namespace {

// The reference form of dynamic_cast throws std::bad_cast for a field that is no NumericType, so a
// wrong field never turns into a silent 0.
float AsSingle(const NUVType* field)
{
    // The constructor of a waveform admits only numbers here; AsFloat saturates to the float
    // range instead of converting out of range.
    return dynamic_cast<const NumericType&>(*NonNull(field)).AsFloat();
}

}  // namespace

WaveformRecordImage WaveformImageFromValue(const NUVType& value, uint32_t recordNumber, double time)
{
    const auto* waveform = dynamic_cast<const WaveformType*>(&value);
    // A value of another class leaves waveform null, which makes samples null too, so the one test
    // below covers both a wrong value and samples that are no array.
    const auto* samples = waveform ? dynamic_cast<const SimpleArray*>(waveform->Samples()) : nullptr;
    if (!samples) throw ZMXmsg("Not supported type of record value");
    // Tested before anything is reserved. EncodeWaveformRecord refuses records above the same
    // limit, so an image built here can be encoded.
    if (samples->Count() > kWaveformMaxSamples) throw ZMXmsg("Waveform has more samples than its record file can hold");
    WaveformRecordImage image;
    image.recordNumber = recordNumber;
    image.time = time;
    image.samples.reserve(samples->Count());
    for (uint32_t i = 0; i < samples->Count(); ++i)
        image.samples.push_back(WaveformSampleFromDouble(samples->ElementAsReal(i)));
    image.field2 = AsSingle(waveform->Parameter1());
    image.field3 = AsSingle(waveform->Parameter2());
    image.field4 = AsSingle(waveform->Parameter3());
    // The fifth field stays a double, while the three before it are rounded to single precision
    // and read back with that rounding.
    image.field5 = dynamic_cast<const NumericType&>(*NonNull(waveform->Parameter4())).AsDouble();
    return image;
}

// The record number and time come from the arguments; the copies inside image are not read. All
// objects are built in blob, so the result must not be used after the blob is gone.
LogRecordType* BuildWaveformLogRecord(MemoryBlob* blob, uint32_t recordNumber, double time,
                                      const WaveformRecordImage& image)
{
    const uint32_t count = static_cast<uint32_t>(image.samples.size());
    auto* samples = new (blob) Sint16Array(blob, count);
    for (uint32_t i = 0; i < count; ++i) samples->Elements()[i] = image.samples[i];
    // The samples are the constructor's last argument although they are the waveform's first
    // field.
    auto* waveform = new (blob) WaveformType(blob, new (blob) Float64Type(blob, image.field2),
                                             new (blob) Float64Type(blob, image.field3),
                                             new (blob) Float64Type(blob, image.field4),
                                             new (blob) Float64Type(blob, image.field5), samples);
    auto* values = new (blob) NUVTypeContainer(blob);
    values->Append(waveform);
    return new (blob) LogRecordType(blob, new (blob) UnsignedType(blob, recordNumber),
                                    new (blob) Float64Type(blob, time), values);
}
