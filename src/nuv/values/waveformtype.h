// WaveformType: a recorded waveform: an array of samples (of any element class) and four
// numeric parameters. The samples come first in memory, but the constructor, the wire form
// and the text form take the four parameters first and the samples last.
#pragma once

#include "nuvstructure.h"

class WaveformType : public NUVTypeStructure {
public:
    NUV_VALUE_NAMES

    // samples, then the four parameters in order, must live in blob (FromWrongBlob); each
    // parameter must be a NumericType (InvalidType "Not a NewType" otherwise).
    WaveformType(MemoryBlob* blob, NUVType* parameter1, NUVType* parameter2, NUVType* parameter3,
                 NUVType* parameter4, NUVType* samples);
    // The copy built by Clone: samples cloned as an array, each parameter as a number.
    WaveformType(MemoryBlob* blob, const WaveformType& source);

    const NUVType* Samples() const { return samples; }
    const NUVType* Parameter1() const { return parameter1; }
    const NUVType* Parameter2() const { return parameter2; }
    const NUVType* Parameter3() const { return parameter3; }
    const NUVType* Parameter4() const { return parameter4; }

    void PrintValue(std::ostream& out, const char* separator) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    // The four parameters, then the samples, by value.
    bool operator==(const NUVType& other) const override;
    // The four parameters, then the samples.
    void EncodeFields(NuvWriter& writer) const override;
    int32_t StructureKey() const override { return WAVEFORM_KEY; }

private:
    NUVType* samples = nullptr;
    NUVType* parameter1 = nullptr;
    NUVType* parameter2 = nullptr;
    NUVType* parameter3 = nullptr;
    NUVType* parameter4 = nullptr;
};
