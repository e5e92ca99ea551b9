// The engine factory and the installed meter-translator factory.
#include "createengine.h"

#include "enginefactory.h"
#include "legacydlicomm.h"
#include "modulestate.h"
#include "serialtransaction.h"
#include "vsintransaction.h"
#include "zmxmsg.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace {

struct FactoryState {
    std::mutex lock;
    std::shared_ptr<const MeterTranslatorFactory> factory;
    // Bumped with every installation, under the lock.
    std::atomic<uint64_t> generation{1};
};

FactoryState& State()
{
    // Never destroyed: requests may still run on host threads while the process exits.
    static FactoryState* state = new FactoryState;
    return *state;
}

// The installed factory as this thread last took it. Requests on many threads would all write
// one lock word and one reference count if each took the factory under the lock; a thread takes
// it again only after an installation, and holds it while it runs it.
const std::shared_ptr<const MeterTranslatorFactory>& InstalledFactory()
{
    thread_local struct {
        uint64_t generation = 0;
        std::shared_ptr<const MeterTranslatorFactory> factory;
    } taken;
    FactoryState& state = State();
    if (taken.generation != state.generation.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> guard(state.lock);
        taken.factory = state.factory;
        taken.generation = state.generation.load(std::memory_order_relaxed);
    }
    return taken.factory;
}

// Sub-transactions built by translators reach CreateEngine through the framework's seam.
const bool gInstalled = (XL::SetEngineFactory(&CreateEngine), true);

} // namespace

void SetMeterTranslatorFactory(MeterTranslatorFactory factory)
{
    auto installed = factory ? std::make_shared<const MeterTranslatorFactory>(std::move(factory)) : nullptr;
    std::lock_guard<std::mutex> guard(State().lock);
    State().factory = std::move(installed);
    State().generation.fetch_add(1, std::memory_order_release);
}

void CreateEngine(XL::Transaction& transaction, IRefPtr<XL::Engine>& engine)
{
    if (dynamic_cast<XLTEQ::VSINTransaction*>(&transaction)) {
        ZMString name;
        transaction.GetTranslatorName(name);
        const std::shared_ptr<const MeterTranslatorFactory>& factory = InstalledFactory();
        if (name != kMeterTranslatorName || !factory)
            throw ZMXmsg(ZMString("Translator '") + name + "' not supported by " + GetModuleName());
        ZMString deviceType;
        transaction.GetDeviceType(deviceType); // looked up for its refresh of the network model
        engine = (*factory)(transaction.GetDeviceID());
        if (!engine) ThrowNullPointer();
        return;
    }
    if (dynamic_cast<XL::SerialTransaction*>(&transaction)) {
        engine = new LegacyDLIComm;
        return;
    }
    throw ZMXmsg("Unsupported transaction");
}
