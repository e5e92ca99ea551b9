// The entry points of the NUV binary decoder: the decode into a caller's or a new blob, the
// parse entry that turns a failed parse into its code, and the trace switch.
#include "nuvdecoder.h"

#include "memoryblob.h"
#include "nuvdecoderparser.h"
#include "nuverror.h"
#include "nuvtype.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

// Set once at start-up (and by tests), read by every decode.
std::atomic<bool> gTrace{false};

[[maybe_unused]] const int gParserInit = NuvBinaryParserInit();

constexpr uint32_t kNewBlobChunk = 4096;

NUVType* DecodeInto(const uint8_t* bytes, uint32_t length, MemoryBlob* blob)
{
    NUVType* result = nullptr;
    const int32_t code = NuvBinaryParseEntry(bytes, length, &result, blob);
    if (code != 0) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(code));
        throw NUVType::ParseError(ZMString(text));
    }
    return result;
}

} // namespace

int NuvBinaryParserInit()
{
    const char* value = std::getenv("YYDEBUG");
    const bool on = value && std::toupper(static_cast<unsigned char>(value[0])) == 'Y';
    gTrace.store(on, std::memory_order_relaxed);
    return 0;
}

bool NuvBinaryTraceEnabled()
{
    return gTrace.load(std::memory_order_relaxed);
}

int32_t NuvBinaryParseEntry(const uint8_t* bytes, uint32_t length, NUVType** result,
                            MemoryBlob* blob)
{
    NonNull(result);
    *result = nullptr;
    if (length != 0) NonNull(bytes);
    try {
        NuvBinaryParser parser(bytes, length, NonNull(blob), NuvBinaryTraceEnabled());
        *result = parser.Parse();
    } catch (const NuvError& error) {
        return error.Code();
    }
    return 0;
}

NUVType* NuvBinaryDecode(const uint8_t* bytes, uint32_t length, MemoryBlob** blobSlot)
{
    NonNull(blobSlot);
    if (*blobSlot) return DecodeInto(bytes, length, *blobSlot);
    auto* blob = new RegisteredMemoryBlob(kNewBlobChunk);
    *blobSlot = blob;
    try {
        return DecodeInto(bytes, length, blob);
    } catch (...) {
        *blobSlot = nullptr;
        delete blob;
        throw;
    }
}
