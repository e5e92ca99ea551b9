// Fuzz target of the "log_position.dat" reader: any bytes give an outcome, never a crash; an
// image of at least one entry that reads writes back an image that reads to the same entries,
// and that image is the input itself once the ignored high halves of the positions are zero and
// no bytes lie past the entries.
#include "logpositionfile.h"
#include "roundtripcheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view image(reinterpret_cast<const char*>(data), size);
    LogPositionEntries entries;
    if (DecodeLogPositionFile(image, entries) != LogPositionOutcome::Ok) {
        if (!entries.empty()) RoundTripFailed("log position read", "entries left after a failed read");
        return 0;
    }
    // The position table never writes an empty table, and reads a file of no entry only when it
    // is at least 32 bytes long (its size rule): an empty table has no image to check.
    if (entries.empty()) return 0;
    const std::string written = EncodeLogPositionFile(entries);
    LogPositionEntries again;
    if (DecodeLogPositionFile(written, again) != LogPositionOutcome::Ok || again != entries)
        RoundTripFailed("log position write", "a written image does not read back");
    bool highHalvesZero = true;
    for (size_t i = 0; i < entries.size(); ++i)
        highHalvesZero = highHalvesZero && image.substr(kLogPositionHeaderSize + 16 * i + 8, 4) == std::string(4, '\0');
    if (highHalvesZero && image.size() == 18 + kLogPositionEntrySize * entries.size() && written != image)
        RoundTripFailed("log position write", "the image differs from the one read, size " + std::to_string(size));
    return 0;
}
