// Fuzz target of the waveform record file reader: any bytes read into a record or are refused;
// a record that reads writes exactly the bytes it was read from (up to its CRC), and those read
// back again.
#include "recorderfilebytes.h"
#include "roundtripcheck.h"
#include "waveformrecordfile.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    const std::optional<WaveformRecordImage> record = ParseWaveformRecord(bytes);
    if (!record) return 0;
    const std::optional<std::string> written = EncodeWaveformRecord(*record);
    if (!written) RoundTripFailed("waveform record", "a record that reads does not write");
    if (written->size() > size || !std::equal(written->begin(), written->end(), data,
                                              [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; }))
        RoundTripFailed("waveform record", "written bytes differ from the read ones");
    if (!ParseWaveformRecord(RecorderFileBytes::AsBytes(*written))) RoundTripFailed("waveform record", "rewrite refused");
    return 0;
}
