// Thread ids from one process-wide counter, cached per thread.
#include "threadid.h"

#include <atomic>

namespace Win32 {
namespace {

std::atomic<uint32_t> gNextId{1};
thread_local uint32_t tCurrentId = 0;

} // namespace

namespace detail {

uint32_t AllocateThreadId()
{
    // 0 means "no thread" to the owners of ids; skip it should the counter ever wrap.
    uint32_t id = gNextId.fetch_add(1, std::memory_order_relaxed);
    while (id == 0) id = gNextId.fetch_add(1, std::memory_order_relaxed);
    return id;
}

void AdoptThreadId(uint32_t id) { tCurrentId = id; }

} // namespace detail

uint32_t CurrentThreadId()
{
    if (tCurrentId == 0) tCurrentId = detail::AllocateThreadId();
    return tCurrentId;
}

} // namespace Win32
