// Fuzz target of the framed VSIN message: any input either reads as a message or fails with
// the node-message layer's own exceptions, without a crash, a hang or an unbounded allocation.
// A message that reads must come back whole: written, read again and written again, the two
// writes are the same bytes. (The first write may differ from the input: short addresses and
// prefixes go out long, unknown bodies are dropped.)
#include "teqmessage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr size_t kMaxInput = 1 << 20;

void PrintHex(const char* label, std::span<const uint8_t> bytes)
{
    std::fprintf(stderr, "%s (%zu bytes):", label, bytes.size());
    for (uint8_t b : bytes)
        std::fprintf(stderr, " %02X", b);
    std::fprintf(stderr, "\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxInput) return 0;
    VSINMessage message;
    try {
        ByteReader in(std::span<const uint8_t>(data, size));
        ReadFramedMessage(in, message);
    } catch (const VSIN_Exception&) {
        return 0;
    }
    ByteWriter once;
    WriteFramedMessage(once, message);
    VSINMessage reread;
    try {
        ByteReader in(once.Bytes());
        ReadFramedMessage(in, reread);
    } catch (const VSIN_Exception& e) {
        std::fprintf(stderr, "the written message does not read: %s\n", e.what());
        PrintHex("input", {data, size});
        PrintHex("written", once.Bytes());
        __builtin_trap();
    }
    ByteWriter twice;
    WriteFramedMessage(twice, reread);
    if (once.Failed() || twice.Failed() || once.Size() != twice.Size() ||
        !std::equal(once.Bytes().begin(), once.Bytes().end(), twice.Bytes().begin())) {
        std::fprintf(stderr, "the message read back writes differently\n");
        PrintHex("input", {data, size});
        PrintHex("written", once.Bytes());
        PrintHex("written again", twice.Bytes());
        __builtin_trap();
    }
    return 0;
}
