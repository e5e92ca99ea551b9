// Fuzz target of the XML tree reader and the XML loading beneath it: any input either gives a
// tree or fails with the system's own errors, without a crash, a hang or a leak. A tree read is
// written as XML again, and that document must read back into the same tree, object by object
// and field by field (treecompare.h), apart from what the XML form does not carry by its rules.
#include "baddatafile.h"
#include "datquote.h"
#include "domhelpers.h"
#include "memoryblob.h"
#include "objlist.h"
#include "roundtripcheck.h"
#include "xmlformrules.h"
#include "xmltree.h"

#include <cstdint>
#include <new>
#include <string>

namespace {

namespace H = ZMTDOMHelpers;

constexpr size_t kMaxInput = 1 << 20;

std::unique_ptr<ObjList> Read(const char* data, size_t size)
{
    try {
        const H::DocumentPtr doc = H::LoadDocumentFromMemory(data, size);
        if (!doc) return nullptr;
        const pugi::xpath_node root = H::SelectSingleNode(doc->Dom(), ".//XMLTEQTree");
        return root ? ReadXMLTEQTreeNode(root.node()) : nullptr;
    } catch (const ZMXmsg&) {
        // BadDataFile, NotQuotable, the definitions' errors and the DOM helpers' Exception.
    } catch (const std::bad_alloc&) {
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Values are built outside any blob check, as in the running module.
    BlobCheckEnabled = false;
    // No host stylesheet: the writer's document is the DOM's own.
    static const bool once = (H::SetStylesheetDirectorySource(nullptr), true);
    (void)once;
    if (size > kMaxInput) return 0;
    const std::unique_ptr<ObjList> tree = Read(reinterpret_cast<const char*>(data), size);
    if (!tree) return 0;

    const std::string text = H::SaveToString(*WriteTreeXML(*tree));
    const std::unique_ptr<ObjList> again = Read(text.data(), text.size());
    if (!again) RoundTripFailed("the written document does not read", text);
    // A document of the tree text form reads through the tree text reader, whose trees carry
    // a name and structured values; the XML form carries neither.
    const std::string difference = treecompare::FirstDifference(*tree, *again, treecompare::XmlFormRules());
    if (!difference.empty()) RoundTripFailed(difference.c_str(), text);
    return 0;
}
