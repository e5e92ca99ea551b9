// WaveformRecord, the record object of a waveform ring slot, and its conversions from the
// appended WaveformType and to the value a read returns.
#pragma once

#include "refbase.h"
#include "waveformrecordfile.h"

class LogRecordType;
class MemoryBlob;
class NUVType;

class WaveformRecord : public RefBase {
public:
    explicit WaveformRecord(WaveformRecordImage image) : mImage(std::move(image)) {}
    // The record as its file holds it (record number and time are the slot's).
    const WaveformRecordImage& Image() const { return mImage; }

private:
    WaveformRecordImage mImage;
};

// The waveform's fields as a record keeps them: the samples (the first field, an array of any
// element class) truncated and saturated to signed 16 bits, the second to fourth fields in
// single precision, the fifth as a double. Throws ZMXmsg "Not supported type of record value"
// unless value is a WaveformType whose samples are an array, and "Waveform has more samples than
// its record file can hold" beyond kWaveformMaxSamples.
WaveformRecordImage WaveformImageFromValue(const NUVType& value, uint32_t recordNumber, double time);

// A new LogRecordType in blob whose only value is the waveform: the samples as a Sint16Array and
// the four fields as Float64Type values.
LogRecordType* BuildWaveformLogRecord(MemoryBlob* blob, uint32_t recordNumber, double time,
                                      const WaveformRecordImage& image);
