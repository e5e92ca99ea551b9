// Fuzz target of the NUV binary decoder: any input either decodes or fails with the system's
// own exceptions, without a crash, a hang or a leak. A decoded value is encoded again and the
// encoding decoded once more. The bytes need not match: a bare value container (what an
// unknown structure decodes to) has no framing of its own, so its encoding reads differently.
#include "memoryblob.h"
#include "nuvdecoder.h"
#include "nuvtype.h"
#include "nuvwriter.h"

#include <cstdint>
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
    } catch (NUVErrors) {
        return false;
    } catch (const ZMXmsg&) {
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
    if (value && Encode(*value, once)) {
        RegisteredMemoryBlob again(4096);
        MemoryBlob* againSlot = &again;
        const NUVType* reread = Decode(once.data(), once.size(), &againSlot);
        std::vector<uint8_t> twice;
        if (reread) Encode(*reread, twice);
    }
    if (ownBlob) delete slot;
    return 0;
}
