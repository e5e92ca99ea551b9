// Fuzz target of the data-log cache file reader: any bytes read into contents or fail with the
// reader's ZMXmsg. The layout is taken from the bytes' own header, so the search reaches the
// slots and the auxiliary block; contents that read are written again as a whole file, which
// must read back into contents that write the same bytes.
#include "datalogfile.h"
#include "recorderfilebytes.h"
#include "roundtripcheck.h"
#include "zmxmsg.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

// The recorders' deepest ring.
constexpr uint32_t kMaxDepth = 1000;

std::string Written(const DataLogLayout& layout, const DataLogContents& contents)
{
    std::vector<const DataLogSlotImage*> slots;
    for (const DataLogSlotImage& record : contents.records) slots.push_back(&record);
    return EncodeDataLogFile(layout, contents.lastKnownPosition, slots, contents.channels);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    DataLogHeaderFields header;
    if (!ReadDataLogHeaderFields(bytes, header) || header.depth > kMaxDepth) return 0;
    DataLogLayout layout{header.moduleHandle, header.registerHandle, header.depth, {}, header.linkedCount};
    RecorderFileBytes::Cursor in(bytes, 44);
    for (uint32_t i = 0; i < header.inputCount; ++i) {
        uint32_t handle = 0;
        if (!in.UInt32BE(handle)) return 0;
        layout.inputHandles.push_back(handle);
    }

    DataLogContents contents;
    try {
        contents = ParseDataLogFile(bytes, layout);
    } catch (const ZMXmsg&) {
        return 0;
    }
    if (contents.records.size() > layout.depth) RoundTripFailed("data log", "more records than slots");
    const std::string first = Written(layout, contents);
    if (first.size() != layout.AuxOffset() + contents.channels.size() * layout.AuxChannelSize() + 4)
        RoundTripFailed("data log", "written size");
    DataLogContents again;
    try {
        again = ParseDataLogFile(RecorderFileBytes::AsBytes(first), layout);
    } catch (const ZMXmsg& error) {
        RoundTripFailed("data log", std::string("written file refused: ") + error.what());
    }
    if (again.records.size() != contents.records.size() || Written(layout, again) != first)
        RoundTripFailed("data log", "rewrite differs");
    return 0;
}
