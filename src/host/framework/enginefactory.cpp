// The installed engine factory.
#include "enginefactory.h"

#include "zmxmsg.h"

#include <atomic>

namespace XL {
namespace {

constinit std::atomic<EngineFactory> gFactory{nullptr};

} // namespace

EngineFactory SetEngineFactory(EngineFactory factory)
{
    return gFactory.exchange(factory, std::memory_order_acq_rel);
}

void CreateEngineFor(Transaction& transaction, IRefPtr<Engine>& engine)
{
    const EngineFactory factory = gFactory.load(std::memory_order_acquire);
    if (!factory) throw ZMXmsg("Unsupported transaction");
    factory(transaction, engine);
}

} // namespace XL
