// The security loader: the Security rows ordered by device, every stored password decoded by the
// host's component, one record per device with the module numbers and passwords of unattended
// operations 1, 2 and 3. A failure after the change test is this table's alone.
#include "nom.h"

#include "comerror.h"
#include "hostcomponents.h"
#include "nomcolumns.h"
#include "nomstatements.h"

#include <exception>
#include <memory>
#include <utility>

namespace {

// One device's slots while its rows are read.
struct SecuritySlots {
    ZMString module[3];
    SecretString password[3];
};

RefPtr<NOMSecurityMap> BuildSecurityMap(const Recordset& rows, int32_t count, NOMPasswordDecoderSource* passwords)
{
    RefPtr<NOMSecurityMap> map(new NOMSecurityMap);
    map->Resize(static_cast<size_t>(HashSizeForCount(count)));
    if (rows.RowCount() == 0) return map;
    if (!passwords) throw ComError(HostStatus(kStatusClassNotRegistered));
    const std::unique_ptr<NOMPasswordDecoder> decoder = passwords->Create();
    if (!decoder) throw ComError(HostStatus(kStatusClassNotRegistered));

    SecuritySlots slots;
    int32_t rowCount = 0;
    for (size_t r = 0; r < rows.RowCount(); ++r) {
        const int32_t deviceId = NOMColumns::Long(rows, r, "DeviceID");
        const int32_t operation = NOMColumns::Long(rows, r, "UnattendedOperationID");
        const ZMString moduleNumber = NOMColumns::Text(rows, r, "ModuleNumber");
        // Every row's password is decoded, whatever its operation.
        SecretString password = decoder->Decode(moduleNumber, NOMColumns::Field(rows, r, "Password"));
        if (operation >= 1 && operation <= 3) {
            slots.module[operation - 1] = moduleNumber;
            slots.password[operation - 1] = std::move(password);
        }
        const bool complete =
            r + 1 == rows.RowCount() || NOMColumns::Long(rows, r + 1, "DeviceID") != deviceId;
        if (complete) {
            NOMSecurity security;
            security.DeviceID = deviceId;
            security.ModuleNumber1 = slots.module[0];
            security.Password1 = std::move(slots.password[0]);
            security.ModuleNumber2 = slots.module[1];
            security.Password2 = std::move(slots.password[1]);
            security.ModuleNumber3 = slots.module[2];
            security.Password3 = std::move(slots.password[2]);
            map->Insert(deviceId, std::move(security));
            slots = SecuritySlots();
        }
        ++rowCount;
    }
    map->SetRowCount(rowCount);
    return map;
}

} // namespace

bool NOM::LoadSecurity(DbConnection& connection)
{
    // A failing change test is a database failure like any other table's.
    ChangeTest test = SecurityChanged(connection);
    if (!test.changed) return false;
    ZMString reason;
    try {
        const RecordsetPtr rows = connection.Query(NOMStatements::kSecurityLoad);
        RefPtr<NOMSecurityMap> map = BuildSecurityMap(*rows, test.count, mEnvironment.passwords.get());
        {
            std::lock_guard<std::shared_mutex> hold(mSecurityLock);
            std::swap(mSecurity, map);
            mSecuritySeen = {std::move(test.first), std::move(test.second)};
        }
        mSecurityFailing = false;
        return true;
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
        reason = "An unknown exception has occurred";
    }
    // The stored maxima stay as they were, so the next due refresh tries again.
    if (!mSecurityFailing) Report(ZMString("An error occurred updating the NOM Security map. Reason: ") + reason);
    mSecurityFailing = true;
    return false;
}
