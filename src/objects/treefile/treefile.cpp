// LoadTreeFile and the reader of files that are not XML.
#include "treefile.h"

#include "datquote.h"
#include "dattree.h"
#include "fileio.h"
#include "modulestreams.h"
#include "nullstream.h"
#include "objlist.h"
#include "xmltree.h"
#include "zmxmsg.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace H = ZMTDOMHelpers;

std::unique_ptr<ObjList> ReadLegacyTreeFile(const ZMString& path)
{
    try {
        ZMString lowered = path;
        lowered.ToLower();
        // Read whole first: a pipe or device in the file's place is refused, not waited on.
        std::string bytes;
        if (ReadRegularFile(path.str(), 0, UINT64_MAX, bytes) != FileReadStep::None) return nullptr;
        const uint64_t size = bytes.size();
        std::istringstream in(std::move(bytes));
        if (lowered.Contains(".qlx")) return ReadFrameworkFile(in, size, ModuleStandardOutput());
        NullStream discard;
        return ParseDatTree(in, discard);
    } catch (...) {
        return nullptr;
    }
}

std::unique_ptr<ObjList> LoadTreeFile(const ZMString& path)
{
    ZMString pending;
    bool isXml = false;
    std::unique_ptr<ObjList> tree;
    try {
        const H::DocumentPtr doc = H::LoadDocument(path.c_str());
        if (doc) {
            isXml = true;
            const pugi::xpath_node treeNode = H::SelectSingleNode(doc->Dom(), ".//XMLTEQTree");
            if (treeNode) tree = ReadXMLTEQTreeNode(treeNode.node());
        }
    } catch (const NotQuotable&) {
        // Dropped like the failures below, though it is a ZMXmsg: a piece of tree text that
        // cannot be unquoted means the file simply holds no tree.
    } catch (const ZMXmsg& error) {
        pending = error.Message();
    } catch (...) {
        // Anything else a broken file may cause is dropped: the file simply holds no tree.
    }
    if (tree) return tree;
    // A file that loads as XML is never read as tree text.
    if (!isXml) {
        tree = ReadLegacyTreeFile(path);
        if (tree) return tree;
    }
    if (!pending.isNull()) throw ZMXmsg(pending);
    return nullptr;
}
