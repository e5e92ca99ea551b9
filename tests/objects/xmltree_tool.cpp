// Writes the tree of a tree file as an XML tree file, for the checks of the written XML by
// other tools. Usage: xmltree_tool <tree file> <output file>; prints the number of objects.
#include "domhelpers.h"
#include "objlist.h"
#include "treefile.h"
#include "xmltree.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <tree file> <output file>\n", argv[0]);
        return 2;
    }
    // The document as the DOM writes it, whatever stylesheet the machine may have.
    ZMTDOMHelpers::SetStylesheetDirectorySource(nullptr);
    try {
        const std::unique_ptr<ObjList> tree = LoadTreeFile(ZMString(argv[1]));
        if (!tree) {
            std::fprintf(stderr, "%s holds no tree\n", argv[1]);
            return 1;
        }
        if (!ZMTDOMHelpers::SaveDocument(*WriteTreeXML(*tree), ZMString(argv[2]))) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
        std::printf("%zu\n", tree->Entries());
        return 0;
    } catch (const ZMXmsg& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
