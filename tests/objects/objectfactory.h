// Small builders for the object tests: objects whose unimportant fields take plain values.
#pragma once

#include "managerobj.h"
#include "moduleobj.h"
#include "registerobj.h"

#include <memory>

namespace testobjects {

// A test that passes just a handle gets the name "obj", which the insertion test reads back to
// tell a stored object from a refused one. A null label or levels table means the object has none.
inline std::unique_ptr<TEQObj> MakeTEQ(uint32_t handle, const ZMString& name = "obj",
                                       const ZMString* label = nullptr,
                                       std::unique_ptr<TEQObj::SecurityLevelTable> levels = nullptr)
{
    // Ownership of the levels table passes through this function into the object.
    return std::make_unique<TEQObj>(TEQObjFields{.handle = handle,
                                                 .classId = 1,
                                                 .name = name,
                                                 .label = CopyOptionalText(label),
                                                 .securityLevels = std::move(levels)});
}

inline std::unique_ptr<RegisterObj> MakeRegister(uint32_t handle, const ZMString& name,
                                                 const ZMString* valueText)
{
    // Fields not named here keep their default values.
    return std::make_unique<RegisterObj>(
        TEQObjFields{.handle = handle, .classId = 23, .name = name, .valueText = CopyOptionalText(valueText)});
}

}  // namespace testobjects
