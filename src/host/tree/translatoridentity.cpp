// The process-wide stamp counter of TranslatorIdentity.
#include "translatoridentity.h"

#include <atomic>

namespace {
std::atomic<uint32_t> gNextStamp{1};

uint32_t TakeStamp()
{
    // After 2^32 identities the counter wraps; 0 is skipped so it keeps meaning "none".
    uint32_t stamp = gNextStamp.fetch_add(1, std::memory_order_relaxed);
    while (stamp == 0) stamp = gNextStamp.fetch_add(1, std::memory_order_relaxed);
    return stamp;
}
} // namespace

TranslatorIdentity::TranslatorIdentity() : mStamp(TakeStamp()) {}
