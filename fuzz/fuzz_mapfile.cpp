// Fuzz target of the Modbus map file reader and the XML loading beneath it: any input either
// gives a map or fails with the system's own error, without a crash, a hang or a leak. A map
// read is prepared, indexed and written back; the written text must read again, and the map it
// gives must write the same text.
#include "domhelpers.h"
#include "memoryblob.h"
#include "modbusmapfile.h"
#include "modbusmapwriter.h"
#include "roundtripcheck.h"
#include "trace.h"
#include "translationmap.h"
#include "zmxmsg.h"

#include <cstdint>
#include <new>
#include <string>

namespace {

constexpr size_t kMaxInput = 1 << 20;

IRefPtr<TranslationMap> Read(const char* data, size_t size)
{
    try {
        return ReadModbusMapFromMemory(data, size, "fuzz.xml");
    } catch (const ZMXmsg&) {
        // The reader's messages and the DOM helpers' Exception.
    } catch (const std::bad_alloc&) {
    }
    return IRefPtr<TranslationMap>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Values are built outside any blob check, as in the running module.
    BlobCheckEnabled = false;
    // Maps may switch tracing on; the lines go nowhere.
    static const bool once = (Diagnostic::SetDebugSink([](const ZMString&) {}), true);
    (void)once;
    if (size > kMaxInput) return 0;
    const IRefPtr<TranslationMap> map = Read(reinterpret_cast<const char*>(data), size);
    if (!map) return 0;
    map->Prepare(nullptr);
    map->GetSharedAddressCounts();

    const std::string text = ModbusMapToText(*map);
    const IRefPtr<TranslationMap> again = Read(text.data(), text.size());
    if (!again) RoundTripFailed("the written map does not read", text);
    const std::string second = ModbusMapToText(*again);
    if (second != text) RoundTripFailed("the written map reads into another map", text + "\n---\n" + second);
    return 0;
}
