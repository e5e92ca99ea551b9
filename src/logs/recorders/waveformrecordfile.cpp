// The waveform record file: its encoder and its bounded reader.
#include "waveformrecordfile.h"

#include "fileio.h"
#include "recorderfilebytes.h"

#include <cmath>

using namespace RecorderFileBytes;

std::optional<std::string> EncodeWaveformRecord(const WaveformRecordImage& record)
{
    // At the limit of 749975 samples the file has 50 + 2 * 749975 = 1500000 bytes, exactly the
    // most the reader takes.
    if (record.samples.size() > kWaveformMaxSamples) return std::nullopt;
    const uint32_t n = static_cast<uint32_t>(record.samples.size());
    std::string out;
    out.reserve(50 + 2 * size_t{n});
    // The order of these calls is the file layout, and ParseWaveformRecord reads in the same
    // order. Note that field5 comes before field2.
    PutUInt32BE(out, kWaveformRecordMagic);
    PutUInt32BE(out, kWaveformRecordVersion);
    // The length counts from the magic to the last sample, without the CRC: three samples give 54,
    // in a file of 56 bytes.
    PutUInt32BE(out, 48 + 2 * n);
    PutUInt32BE(out, record.recordNumber);
    PutDoubleLE(out, record.time);
    PutDoubleLE(out, record.field5);
    PutFloatBE(out, record.field2);
    PutFloatBE(out, record.field3);
    PutFloatBE(out, record.field4);
    PutUInt32BE(out, n);
    // The cast keeps the bit pattern, so -2 is written as FF FE and read back as -2.
    for (const int16_t sample : record.samples) PutUInt16BE(out, static_cast<uint16_t>(sample));
    // Must stay the last write, because the CRC covers everything put before it.
    PutCrc16(out, 0);
    return out;
}

std::optional<WaveformRecordImage> ParseWaveformRecord(std::span<const uint8_t> bytes)
{
    // The minimum size guarantees that the 48 bytes of fixed fields are present, so the reads
    // below do not test for a short input.
    if (bytes.size() < kWaveformRecordMinFileSize || bytes.size() > kWaveformRecordMaxFileSize) return std::nullopt;
    Cursor in(bytes);
    uint32_t magic = 0, version = 0, length = 0, count = 0;
    WaveformRecordImage record;
    in.UInt32BE(magic);
    in.UInt32BE(version);
    in.UInt32BE(length);
    // The CRC covers the first length bytes and follows them.
    if (length < 48 || uint64_t{length} + 2 > bytes.size()) return std::nullopt;
    // The check above adds in 64 bits, so a length near the 32-bit maximum cannot wrap round and
    // pass; both CRC bytes lie inside the input.
    Cursor crcAt(bytes, length);
    uint16_t crc = 0;
    crcAt.UInt16BE(crc);
    if (crc != Crc16(bytes.first(length)) || magic != kWaveformRecordMagic || version != kWaveformRecordVersion)
        return std::nullopt;
    in.UInt32BE(record.recordNumber);
    in.DoubleLE(record.time);
    in.DoubleLE(record.field5);
    in.FloatBE(record.field2);
    in.FloatBE(record.field3);
    in.FloatBE(record.field4);
    in.UInt32BE(count);
    // The CRC follows the samples.
    if (uint64_t{count} * 2 != length - 48) return std::nullopt;
    // Reached only when count agrees with the length (54 gives 3), so the allocation is bounded by
    // the size of the input.
    record.samples.resize(count);
    for (int16_t& sample : record.samples) in.Int16BE(sample);
    return record;
}

std::optional<WaveformRecordImage> ReadWaveformRecordFile(const std::string& path)
{
    std::string bytes;
    if (ReadRegularFile(path, kWaveformRecordMinFileSize, kWaveformRecordMaxFileSize, bytes) != FileReadStep::None)
        return std::nullopt;
    return ParseWaveformRecord(AsBytes(bytes));
}

int16_t WaveformSampleFromDouble(double value)
{
    if (std::isnan(value)) return 0;
    const double whole = std::trunc(value);
    // Both limits are tested before the cast, since casting an out-of-range double to an integer
    // is undefined. Infinities end here too; 40000 gives 32767 and -1.9 gives -1.
    if (whole <= -32768.0) return INT16_MIN;
    if (whole >= 32767.0) return INT16_MAX;
    return static_cast<int16_t>(whole);
}
