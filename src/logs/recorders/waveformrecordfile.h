// The record file of one waveform ring slot: magic 66 20 3D F3, version 1, the length of the
// data before the CRC (48 + 2n), record number, time stamp and fifth field (doubles,
// little-endian), the second to fourth fields (single-precision bits), the sample count n, the n
// signed 16-bit samples and the CRC-16/MODBUS of everything before it. Integers big-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct WaveformRecordImage {
    uint32_t recordNumber = 0;
    double time = 0;
    std::vector<int16_t> samples;
    float field2 = 0, field3 = 0, field4 = 0;
    double field5 = 0;
    bool operator==(const WaveformRecordImage&) const = default;
};

inline constexpr uint32_t kWaveformRecordMagic = 0x66203DF3u;
inline constexpr uint32_t kWaveformRecordVersion = 1;
// The smallest file is a record without samples: 48 bytes of fields and the CRC. The largest
// the reader takes; the writer makes no larger file (kWaveformMaxSamples).
inline constexpr uint64_t kWaveformRecordMinFileSize = 50;
inline constexpr uint64_t kWaveformRecordMaxFileSize = 1500000;
inline constexpr uint32_t kWaveformMaxSamples = (kWaveformRecordMaxFileSize - 50) / 2;

// The file's bytes: 50 + 2n. Null when the record has more than kWaveformMaxSamples samples.
std::optional<std::string> EncodeWaveformRecord(const WaveformRecordImage& record);

// The record of a file's bytes; none when the size is outside the limits, the length field does
// not fit the size, the magic or version differ or the CRC does not match. Bytes after the CRC
// are not read.
std::optional<WaveformRecordImage> ParseWaveformRecord(std::span<const uint8_t> bytes);

// The record in the file at path, as ParseWaveformRecord reads it; none for a missing,
// unreadable or oversized file (checked before anything is allocated). Never throws but
// std::bad_alloc.
std::optional<WaveformRecordImage> ReadWaveformRecordFile(const std::string& path);

// A sample of the waveform value as the file holds it: truncated toward zero, then saturated to
// the signed 16-bit range; NaN gives 0.
int16_t WaveformSampleFromDouble(double value);
