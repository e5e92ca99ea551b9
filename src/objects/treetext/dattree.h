// The tree text of a whole device tree: ParseDatTree reads one into a new ObjList, and
// WriteDatTree writes a tree in the form the reader takes back, one object at a time through
// WriteDatObject.
#pragma once

#include "baddatafile.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string_view>

class ObjList;
class TEQObj;
class Uint32Bag;

// The format revision the writer puts on the REVISION line and the reader expects.
inline constexpr uint32_t DatTreeRevision = 1005;

// Reads a tree text and returns the new tree. Warnings and errors go to err, each followed by
// " on line " and the line number. A text that does not parse throws BadDataFile (the partial
// tree is destroyed); a value piece that cannot be unquoted throws NotQuotable. Re-entrant:
// parses on different threads share nothing but read-only tables.
std::unique_ptr<ObjList> ParseDatTree(std::istream& in, std::ostream& err);
std::unique_ptr<ObjList> ParseDatTree(std::string_view text, std::ostream& err);

// Writes the tree: the stream is set to show the base of hexadecimal numbers (lower-case x)
// and the point of every real; then the tree's name on a tree_revision line when it has one,
// the REVISION line, and one block for every object that no earlier block has written nested.
// The stream's flags are restored afterwards; its precision is the caller's.
void WriteDatTree(std::ostream& out, const ObjList& tree);

// Writes one object's block: the line naming its class, its handle, then the fields of each
// class from TEQObj down to its own; a module nests the blocks of the objects of its outputs
// and setups. level is the nesting level (raised by one around each class's fields and back
// to its value on return); written holds the handles already written in this pass, so that an
// object met again writes only its handle, and gains the handle of every object written.
void WriteDatObject(std::ostream& out, const TEQObj& object, uint16_t& level, Uint32Bag& written);
