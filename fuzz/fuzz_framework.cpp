// Fuzz target of the framework file reader: any bytes either give a tree or none, without a
// crash, a hang, a leak or an allocation the file's size does not justify.
#include "baddatafile.h"
#include "datquote.h"
#include "memoryblob.h"
#include "nullstream.h"
#include "objlist.h"
#include "treefile.h"

#include <cstdint>
#include <new>
#include <sstream>
#include <string>

namespace {

constexpr size_t kMaxInput = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Values are built outside any blob check, as in the running module.
    BlobCheckEnabled = false;
    if (size > kMaxInput) return 0;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
    NullStream messages;
    try {
        const std::unique_ptr<ObjList> tree = ReadFrameworkFile(in, size, messages);
    } catch (const ZMXmsg&) {
        // BadDataFile, NotQuotable and the objects' own errors.
    } catch (const std::bad_alloc&) {
    }
    return 0;
}
