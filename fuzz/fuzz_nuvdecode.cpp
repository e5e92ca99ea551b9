// Fuzz target of the NUV binary decoder: any input either decodes or fails with the system's
// own exceptions, without a crash, a hang or a leak. A decoded value that encodes must come
// back whole: its encoding decodes again, and that value encodes to the same bytes. (The first
// encoding may differ from the input: the wire form has several spellings of one value.) The
// values that the wire form's rules keep from coming back (wireroundtriprules.h) are skipped.
#include "memoryblob.h"
#include "nuvdecoder.h"
#include "nuvtype.h"
#include "nuvwriter.h"
#include "wireroundtriprules.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

namespace {

constexpr size_t kMaxInput = 1 << 20;

// The encoding of value, or nothing when the writer refuses it.
bool Encode(const NUVType& value, std::vector<uint8_t>& bytes)
{
    try {
        NuvWriter writer;
        value.Encode(writer);
        bytes = writer.Bytes();
        return true;
    } catch (const ZMXmsg&) {
        // The writer's NuvError, or a value that refuses to be written.
        return false;
    }
}

const NUVType* Decode(const uint8_t* data, size_t size, MemoryBlob** slot)
{
    try {
        return NuvBinaryDecode(data, static_cast<uint32_t>(size), slot);
    } catch (const ZMXmsg&) {
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void PrintHex(const char* label, const uint8_t* bytes, size_t size)
{
    std::fprintf(stderr, "%s (%zu bytes):", label, size);
    for (size_t i = 0; i < size; ++i)
        std::fprintf(stderr, " %02X", bytes[i]);
    std::fprintf(stderr, "\n");
}

[[noreturn]] void Mismatch(const char* what, const uint8_t* input, size_t size, const std::vector<uint8_t>& once,
                           const std::vector<uint8_t>* twice)
{
    std::fprintf(stderr, "round trip fails: %s\n", what);
    PrintHex("input", input, size);
    PrintHex("encoded", once.data(), once.size());
    if (twice) PrintHex("encoded again", twice->data(), twice->size());
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxInput) return 0;
    // Half of the inputs decode into a blob the decoder makes (and destroys on failure).
    const bool ownBlob = size % 2 == 0;
    RegisteredMemoryBlob callers(4096);
    MemoryBlob* slot = ownBlob ? nullptr : &callers;
    const NUVType* value = Decode(data, size, &slot);
    std::vector<uint8_t> once;
    if (value && !wirerules::BreaksWireRule(value) && Encode(*value, once)) {
        RegisteredMemoryBlob again(4096);
        MemoryBlob* againSlot = &again;
        const NUVType* reread = Decode(once.data(), once.size(), &againSlot);
        if (!reread) Mismatch("the encoding does not decode", data, size, once, nullptr);
        std::vector<uint8_t> twice;
        if (!Encode(*reread, twice)) Mismatch("the value read back does not encode", data, size, once, nullptr);
        if (twice != once) Mismatch("the value read back encodes differently", data, size, once, &twice);
    }
    if (ownBlob) delete slot;
    return 0;
}
