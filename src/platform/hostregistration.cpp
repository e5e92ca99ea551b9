// ZMT_RegisterHostComponents, the exported function through which a host installs its table.
#include "zmthostapi.h"

#include "ctablecomponents.h"
#include "platformdefaults.h"

#include <cxxabi.h>
#include <memory>
#include <new>

extern "C" int32_t ZMT_RegisterHostComponents(const ZMT_HostComponentTable* table, void* context)
{
    // Nothing may leave a C function by an exception.
    try {
        if (!table) {
            RestoreDefaultHostComponents();
            return 0;
        }
        if (table->size < sizeof table->size) return static_cast<int32_t>(kStatusInvalidArgument);
        SetHostComponents(std::make_shared<CTableHostComponents>(*table, context));
        ForgetHostAnswers();
        return 0;
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (const std::bad_alloc&) {
        return static_cast<int32_t>(kStatusOutOfMemory);
    } catch (...) {
        return static_cast<int32_t>(kStatusFail);
    }
}
