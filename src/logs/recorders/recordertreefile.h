// The XML tree files of the event and waveform recorders: the recorder's own tree written as an
// XML tree document and put in place atomically, and a file read back into a tree.
#pragma once

#include "fileio.h"
#include "objlist.h"
#include "refbase.h"
#include "zmstring.h"

#include <string>

// Writes the tree as an XML tree document over the file at path. 0 or the errno of the failed
// step (step receives it); DOM failures throw ZMTDOMHelpers::Exception.
int SaveRecorderTreeFile(const ObjList& tree, const ZMString& path, FileReplaceStep& step);

// The tree in the file at path; null for a missing file, one that holds no objects, or one that
// does not read. Never throws but std::bad_alloc.
RefPtr<ObjList> LoadRecorderTreeFile(const ZMString& path);
