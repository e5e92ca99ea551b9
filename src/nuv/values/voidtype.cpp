// The payload-free values VoidType and DeltaType.
#include "voidtype.h"

#include "nuvcodes.h"
#include "nuvwriter.h"

#include <ostream>

NUV_DEFINE_VALUE_NAMES(VoidType, "VoidType", "noname")
NUV_DEFINE_VALUE_NAMES(DeltaType, "DeltaType", "noname")

void VoidType::Encode(NuvWriter& writer) const
{
    writer.EmitTypeKey(VOID_KEY);
}

void VoidType::PrintValue(std::ostream& out, const char* separator) const
{
    if (!separator) separator = "";
    out << separator << "void" << separator;
}

NUVType* VoidType::Clone(MemoryBlob* blob) const
{
    return blob ? new (blob, std::nothrow) VoidType(blob) : nullptr;
}

bool VoidType::operator==(const NUVType& other) const
{
    return other.ClassName() == ClassName();
}

void DeltaType::Encode(NuvWriter& writer) const
{
    writer.EmitTypeKey(DELTA_KEY);
}

NUVType* DeltaType::Clone(MemoryBlob* blob) const
{
    return blob ? new (blob, std::nothrow) DeltaType(blob) : nullptr;
}

bool DeltaType::operator==(const NUVType& other) const
{
    return other.ClassName() == ClassName();
}
