// The waveform structure.
#include "waveformtype.h"

#include "numerictype.h"
#include "simplearray.h"

NUV_DEFINE_VALUE_NAMES(WaveformType, "WaveformType", "WaveformType")

WaveformType::WaveformType(MemoryBlob* blob, NUVType* p1, NUVType* p2, NUVType* p3, NUVType* p4,
                           NUVType* sampleArray)
    : NUVTypeStructure(blob)
{
    Checked(sampleArray);
    Checked(p1);
    Checked(p2);
    Checked(p3);
    Checked(p4);
    // The four parameters must be numbers, as the copy of a waveform demands.
    for (const NUVType* parameter : {p1, p2, p3, p4}) CastField<NumericType>(*parameter);
    samples = sampleArray;
    parameter1 = p1;
    parameter2 = p2;
    parameter3 = p3;
    parameter4 = p4;
}

WaveformType::WaveformType(MemoryBlob* blob, const WaveformType& source)
    : NUVTypeStructure(blob),
      samples(CastClone<SimpleArray>(*source.samples, blob)),
      parameter1(CastClone<NumericType>(*source.parameter1, blob)),
      parameter2(CastClone<NumericType>(*source.parameter2, blob)),
      parameter3(CastClone<NumericType>(*source.parameter3, blob)),
      parameter4(CastClone<NumericType>(*source.parameter4, blob))
{
}

NUVType* WaveformType::Clone(MemoryBlob* blob) const
{
    return CloneInto(blob, *this);
}

bool WaveformType::operator==(const NUVType& other) const
{
    const auto* wave = dynamic_cast<const WaveformType*>(&other);
    return wave && SameValue(parameter1, wave->parameter1) && SameValue(parameter2, wave->parameter2) &&
           SameValue(parameter3, wave->parameter3) && SameValue(parameter4, wave->parameter4) &&
           SameValue(samples, wave->samples);
}

void WaveformType::EncodeFields(NuvWriter& writer) const
{
    WriteField(writer, parameter1);
    WriteField(writer, parameter2);
    WriteField(writer, parameter3);
    WriteField(writer, parameter4);
    WriteField(writer, samples);
}
