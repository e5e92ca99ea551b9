// Fuzz target of the tree text reader: any input either gives a tree or fails with the
// system's own errors, without a crash, a hang or a leak. A tree read is written again, and
// that text must read back too (unless its nesting reaches the parse-stack bound).
#include "datquote.h"
#include "dattree.h"
#include "memoryblob.h"
#include "objlist.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr size_t kMaxInput = 1 << 20;

// The tree of text, or null when the reader rejects it; errors receives the message stream.
std::unique_ptr<ObjList> Read(std::string_view text, std::string& errors)
{
    std::ostringstream err;
    std::unique_ptr<ObjList> tree;
    try {
        tree = ParseDatTree(text, err);
    } catch (const ZMXmsg&) {
        // BadDataFile, NotQuotable and the objects' own errors.
    } catch (const std::bad_alloc&) {
    }
    errors = err.str();
    return tree;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Values are built outside any blob check, as in the running module.
    BlobCheckEnabled = false;
    if (size > kMaxInput) return 0;
    std::string errors;
    const std::unique_ptr<ObjList> tree = Read(std::string_view(reinterpret_cast<const char*>(data), size), errors);
    if (!tree) return 0;

    std::ostringstream out;
    try {
        WriteDatTree(out, *tree);
    } catch (const ZMXmsg&) {
        return 0;
    }
    const std::string text = out.str();
    const std::unique_ptr<ObjList> again = Read(text, errors);
    if (!again && errors.find("Parser stack overflow") == std::string::npos) {
        // What the writer wrote must read back.
        std::abort();
    }
    return 0;
}
