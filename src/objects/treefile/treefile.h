// Loading a device's tree file in any of its three forms: an XML tree file, a framework file
// (a tree text behind a header, extension ".qlx") or a plain tree-text file. The caller does
// not say which: XML is tried first, and only a file that is not XML is read as tree text.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>

class ObjList;
class ZMString;

// A new tree, or null when the file holds none. Throws ZMXmsg with the text of an error that
// the XML reader raised on the way (for example "Duplicate definition for handle.").
std::unique_ptr<ObjList> LoadTreeFile(const ZMString& path);

// The tree of a file that is not XML: a framework file when the lower-cased path contains
// ".qlx" anywhere, a plain tree text otherwise. Null for a missing, malformed or unparseable
// file; never throws.
std::unique_ptr<ObjList> ReadLegacyTreeFile(const ZMString& path);

// Framework file layout: the magic (22 characters and a NUL), a NUL-ended description, the
// little-endian 32-bit absolute offset at which the tree text ends, the tree text.
inline constexpr char kFrameworkMagic[] = "TEQ_KALDERON_SCHEMATIX";
inline constexpr size_t kFrameworkMagicBytes = sizeof kFrameworkMagic;  // with its NUL
// The tree text of a framework file read from in, whose total size is fileSize; null when the
// header does not match, the stream fails, or the end offset lies before the text or beyond
// the end of the file. Parse messages go to messages; a parse error raises BadDataFile.
std::unique_ptr<ObjList> ReadFrameworkFile(std::istream& in, uint64_t fileSize, std::ostream& messages);
