// Fuzz target of the tree text reader: any input either gives a tree or fails with the
// system's own errors, without a crash, a hang or a leak. A tree read is written again, and
// that text must read back into the same tree, object by object and field by field
// (treecompare.h), apart from what the tree text does not carry by its rules.
#include "datquote.h"
#include "dattree.h"
#include "memoryblob.h"
#include "objlist.h"
#include "roundtripcheck.h"
#include "treecompare.h"

#include <cstdint>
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
        // The writer's own bounds error (a bounds list of one number).
        return 0;
    }
    const std::string text = out.str();
    const std::unique_ptr<ObjList> again = Read(text, errors);
    if (!again) {
        // The parse stack holds 150 entries, and the writer nests the objects of outputs and
        // setups lists inside their module's block: a text whose modules list each other can
        // need more of it than the text the tree was read from.
        if (errors.find("Parser stack overflow") != std::string::npos) return 0;
        RoundTripFailed("the written text does not read", errors + "\n" + text);
    }
    const std::string difference = treecompare::FirstDifference(*tree, *again, treecompare::DatFormRules());
    if (!difference.empty()) RoundTripFailed(difference.c_str(), text);
    return 0;
}
