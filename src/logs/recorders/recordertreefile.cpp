// Writing and reading the recorders' XML tree files.
#include "recordertreefile.h"

#include "domhelpers.h"
#include "treefile.h"
#include "xmltree.h"

#include <exception>

// Converts between an object tree and its XML file. Saving builds the complete text in memory
// before the old file is touched, so a DOM failure leaves that file as it was.
int SaveRecorderTreeFile(const ObjList& tree, const ZMString& path, FileReplaceStep& step)
{
    const ZMTDOMHelpers::DocumentPtr document = WriteTreeXML(tree);
    step = FileReplaceStep::None;
    return ReplaceFileAtomically(path.str(), ZMTDOMHelpers::SaveToString(*document), &step);
}

RefPtr<ObjList> LoadRecorderTreeFile(const ZMString& path)
{
    try {
        if (!IsRegularFile(path.str())) return RefPtr<ObjList>();
        std::unique_ptr<ObjList> tree = LoadTreeFile(path);
        if (!tree || tree->IsEmpty()) return RefPtr<ObjList>();
        return RefPtr<ObjList>(tree.release());
    } catch (const std::bad_alloc&) {
        // Passed on so that callers can tell a memory shortage from an unreadable file.
        throw;
    } catch (...) {
        return RefPtr<ObjList>();
    }
}
