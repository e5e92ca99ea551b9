// Fuzz target of the string-object parser: any text either parses or gives null, without a
// crash, a hang, a leak or an exception. A parsed value is printed in the stored text form, and
// that text must read back: it parses, and what it gives prints the same text again.
//
// One rule lets a reading change the text: a number reads back in the class its text names (a
// whole real or a non-negative signed number as an unsigned one, a character as its number, a
// float as a double, a handle without a node name as its number). The class a number's text
// names only narrows from one reading to the next (real, signed, unsigned), so after at most
// kNarrowings readings the printed text must stay the same.
#include "memoryblob.h"
#include "nuvtype.h"
#include "stringobjectparser.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <sstream>
#include <string>

namespace {

constexpr size_t kMaxInput = 1 << 16;
// Readings that may change the printed text: real to signed, signed to unsigned.
constexpr int kNarrowings = 2;

// The value's stored text form, or nothing when printing fails.
bool Printed(const NUVType& value, std::string& text)
{
    try {
        std::ostringstream out;
        value.PrintText(out);
        text = out.str();
        return true;
    } catch (const ZMXmsg&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

[[noreturn]] void Mismatch(const char* what, const std::string& input, const std::string& once,
                           const std::string* twice, const std::string& diagnostics)
{
    std::fprintf(stderr, "read-back fails: %s\ninput:\n%s\nprinted:\n%s\n", what, input.c_str(), once.c_str());
    if (twice) std::fprintf(stderr, "printed again:\n%s\n", twice->c_str());
    std::fprintf(stderr, "diagnostics:\n%s\n", diagnostics.c_str());
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The module clears the check at attach; values are then not tested for their own blob.
    BlobCheckEnabled.store(false);
    if (size > kMaxInput) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ostringstream diagnostics;
    RegisteredMemoryBlob blob(4096);
    const NUVType* first = ParseStringObject(&blob, ZMString(input.c_str()), diagnostics);
    std::string once;
    if (!first || !Printed(*first, once)) return 0;
    std::string printed = once;
    for (int reading = 0;; ++reading) {
        const NUVType* value = ParseStringObject(&blob, ZMString(printed.c_str()), diagnostics);
        if (!value) Mismatch("the printed text does not parse", input, printed, nullptr, diagnostics.str());
        std::string again;
        if (!Printed(*value, again)) Mismatch("the value read back does not print", input, printed, nullptr, diagnostics.str());
        if (again == printed) break;
        if (reading == kNarrowings)
            Mismatch("the value read back prints differently", input, printed, &again, diagnostics.str());
        printed = std::move(again);
    }
    return 0;
}
