// NetworkModelAccess over NOM: Refresh and the device type look-up of the request path.
#include "networkmodelsource.h"

#include "nom.h"
#include "nomenvironment.h"

namespace {

class NOMAccess : public NetworkModelAccess {
public:
    void Refresh(bool force) override { NOM::Instance()->Refresh(force); }

    bool GetDeviceType(int32_t deviceId, ZMString& type) override
    {
        NOMDevice device;
        if (!NOM::Instance()->GetDevice(deviceId, device)) return false;
        type = device.Type;
        return true;
    }
};

} // namespace

const std::shared_ptr<NetworkModelAccess>& NetworkModelSource()
{
    const std::shared_ptr<NetworkModelAccess>& access = GetNetworkModelAccess();
    if (access || !NOMEnvironmentInstalled()) return access;
    // Two first callers may each install one; both stand for the same process-wide model.
    SetNetworkModelAccess(std::make_shared<NOMAccess>());
    return GetNetworkModelAccess();
}
