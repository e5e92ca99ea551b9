// WriteDatTree: the whole-tree writer over the per-object writer.
#include "dattree.h"

#include "datquote.h"
#include "objlist.h"
#include "uint32bag.h"

#include <ios>
#include <ostream>

namespace {

// Writes a whole device tree as text: the optional name line, the REVISION line, then a block for
// each object not yet written. WriteDatObject fills the bag of written handles that the loop
// checks. SavedFlags puts the stream's flags back on every way out, including an exception.
class SavedFlags {
public:
    explicit SavedFlags(std::ostream& out) : mOut(out), mFlags(out.flags()) {}
    SavedFlags(const SavedFlags&) = delete;
    SavedFlags& operator=(const SavedFlags&) = delete;
    ~SavedFlags() { mOut.flags(mFlags); }

private:
    std::ostream& mOut;
    std::ios_base::fmtflags mFlags;
};

} // namespace

void WriteDatTree(std::ostream& out, const ObjList& tree)
{
    SavedFlags saved(out);
    out.setf(std::ios_base::showbase | std::ios_base::showpoint);
    // MatchToken takes only a lower-case "x" after the zero, so "0X" would not read back as a
    // hexadecimal handle.
    out.unsetf(std::ios_base::uppercase);
    if (!tree.Name().isNull()) {
        out << "tree_revision = ";
        WriteDatString(out, tree.Name());
        out << '\n';
    }
    out << "REVISION = " << std::dec << DatTreeRevision << '\n';
    Uint32Bag written;
    for (const ObjList::Entry& entry : tree) {
        // A bare back-reference between blocks would not read: skip what is written already.
        if (!entry.value || written.Contains(entry.key)) continue;
        uint16_t level = 0;
        WriteDatObject(out, *entry.value, level, written);
    }
}
