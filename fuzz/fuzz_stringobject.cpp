// Fuzz target of the string-object parser: any text either parses or gives null, without a
// crash, a hang, a leak or an exception. A parsed value is printed in the stored text form and
// that text parsed again. The second value need not equal the first (a printed number reads
// back in the class its text names, and some printed forms do not read back at all), so only
// the absence of faults is checked.
#include "memoryblob.h"
#include "nuvtype.h"
#include "stringobjectparser.h"

#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

namespace {

constexpr size_t kMaxInput = 1 << 16;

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
    const NUVType* second = ParseStringObject(&blob, ZMString(once.c_str()), diagnostics);
    std::string twice;
    if (second) Printed(*second, twice);
    return 0;
}
