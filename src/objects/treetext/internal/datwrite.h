// Shared pieces of the per-object tree text writers: the level guard, class and method names as
// the reader takes them back, back-references and the nesting limit of nested blocks.
#pragma once

#include <cstdint>
#include <iosfwd>

// Raises the nesting level for the life of a class's own fields.
class DatLevel {
public:
    explicit DatLevel(uint16_t& level) : mLevel(level) { ++mLevel; }
    DatLevel(const DatLevel&) = delete;
    DatLevel& operator=(const DatLevel&) = delete;
    ~DatLevel() { --mLevel; }

private:
    uint16_t& mLevel;
};

// Objects listed in outputs and setups are written nested only down to this level; deeper
// ones are written as plain handles and get their own top-level block from the tree writer,
// which keeps every written tree within the reader's parse-stack depth.
inline constexpr uint16_t kDatMaxNestedLevel = 12;

// The class by its table name when that name scans back as the same class, otherwise as a
// number: in decimal when decimalNumber is set, else in the stream's current base.
void WriteDatClass(std::ostream& out, uint32_t classId, bool decimalNumber);
// One security-level line: the method name (or, for a method without a name the reader can
// take, its id in decimal), a blank, the level in decimal, a line break.
void PrintSecurityLevel(std::ostream& out, uint32_t methodId, uint32_t level);
// The handle alone in hexadecimal and a line break: an object met again in one pass.
void WriteDatBackReference(std::ostream& out, uint32_t handle);
