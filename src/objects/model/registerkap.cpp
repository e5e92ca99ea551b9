// The structured value of a register: its deletion and its copy, kept apart so that only this
// file needs the full KAPType.
#include "registerobj.h"

#include "kaptype.h"

void KAPTypeDelete::operator()(KAPType* value) const noexcept
{
    delete value;
}

KAPTypePtr CopyKAPType(const KAPType* value)
{
    return value ? KAPTypePtr(new KAPType(*value)) : nullptr;
}
