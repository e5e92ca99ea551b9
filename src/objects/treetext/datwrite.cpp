// Shared pieces of the per-object tree text writers.
#include "datwrite.h"

#include "datkeywords.h"
#include "teqclasstable.h"
#include "teqmethodtable.h"

#include <cstring>
#include <ostream>

void WriteDatClass(std::ostream& out, uint32_t classId, bool decimalNumber)
{
    // A name with digits (EN50160_Module) would scan as three tokens; the number always reads.
    const char* name = TeqClassName(classId);
    if (name && IsDatClassWord(std::string_view(name), classId)) {
        out << name;
        return;
    }
    if (decimalNumber) out << std::dec;
    out << classId;
}

void PrintSecurityLevel(std::ostream& out, uint32_t methodId, uint32_t level)
{
    const char* name = TeqMethodName(methodId);
    if (name && IsDatMethodWord(std::string_view(name), methodId)) out << name;
    else out << std::dec << methodId;
    out << ' ' << std::dec << level << '\n';
}

void WriteDatBackReference(std::ostream& out, uint32_t handle)
{
    out << std::hex << handle << '\n';
}
