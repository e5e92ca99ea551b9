// The engine factory and the installed meter-translator factory.
#include "createengine.h"

#include "enginefactory.h"
#include "legacydlicomm.h"
#include "modulestate.h"
#include "serialtransaction.h"
#include "threadcachedshared.h"
#include "vsintransaction.h"
#include "zmxmsg.h"

#include <memory>

namespace {

struct MeterTranslatorFactorySlot;
using InstalledFactory = ThreadCachedShared<const MeterTranslatorFactory, MeterTranslatorFactorySlot>;

// Sub-transactions built by translators reach CreateEngine through the framework's seam.
const bool gInstalled = (XL::SetEngineFactory(&CreateEngine), true);

} // namespace

void SetMeterTranslatorFactory(MeterTranslatorFactory factory)
{
    InstalledFactory::Install(factory ? std::make_shared<const MeterTranslatorFactory>(std::move(factory)) : nullptr);
}

void CreateEngine(XL::Transaction& transaction, IRefPtr<XL::Engine>& engine)
{
    if (dynamic_cast<XLTEQ::VSINTransaction*>(&transaction)) {
        ZMString name;
        transaction.GetTranslatorName(name);
        const std::shared_ptr<const MeterTranslatorFactory>& factory = InstalledFactory::Get();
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
