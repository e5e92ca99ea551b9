// The engine factory and the installed meter-translator factory.
#include "createengine.h"

#include "enginefactory.h"
#include "legacydlicomm.h"
#include "modulestate.h"
#include "serialtransaction.h"
#include "vsintransaction.h"
#include "zmxmsg.h"

#include <memory>
#include <mutex>

namespace {

struct FactoryState {
    std::mutex lock;
    std::shared_ptr<const MeterTranslatorFactory> factory;
};

FactoryState& State()
{
    // Never destroyed: requests may still run on host threads while the process exits.
    static FactoryState* state = new FactoryState;
    return *state;
}

std::shared_ptr<const MeterTranslatorFactory> InstalledFactory()
{
    std::lock_guard<std::mutex> guard(State().lock);
    return State().factory;
}

// Sub-transactions built by translators reach CreateEngine through the framework's seam.
const bool gInstalled = (XL::SetEngineFactory(&CreateEngine), true);

} // namespace

void SetMeterTranslatorFactory(MeterTranslatorFactory factory)
{
    auto installed = factory ? std::make_shared<const MeterTranslatorFactory>(std::move(factory)) : nullptr;
    std::lock_guard<std::mutex> guard(State().lock);
    State().factory = std::move(installed);
}

void CreateEngine(XL::Transaction& transaction, IRefPtr<XL::Engine>& engine)
{
    if (dynamic_cast<XLTEQ::VSINTransaction*>(&transaction)) {
        ZMString name;
        transaction.GetTranslatorName(name);
        const auto factory = InstalledFactory();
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
