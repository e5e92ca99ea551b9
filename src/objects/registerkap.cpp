// The structured value of a register: its deletion and its copy, kept apart so that only this
// file needs the full KAPType.
#include "registerobj.h"

#if __has_include("kaptype.h")
#include "kaptype.h"

void KAPTypeDelete::operator()(KAPType* value) const noexcept
{
    delete value;
}

KAPTypePtr CopyKAPType(const KAPType* value)
{
    return value ? KAPTypePtr(new KAPType(*value)) : nullptr;
}
#else
// TEMPORARY until kaptype.h exists: without it no KAPType can be made, so every pointer here
// is null. Remove this branch (and the guard) once the KAP value is built.
void KAPTypeDelete::operator()(KAPType*) const noexcept {}

KAPTypePtr CopyKAPType(const KAPType*)
{
    return nullptr;
}
#endif
