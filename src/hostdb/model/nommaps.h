// The maps of the network model's six tables, keyed by database ID.
#pragma once

#include "nomchannel.h"
#include "nomdevice.h"
#include "nomhashmap.h"
#include "nomrecords.h"
#include "nomsite.h"

#include <cstdint>

using NOMDeviceMap = NOMHashMap<int32_t, NOMDevice, NOMIdHash>;
using NOMSiteMap = NOMHashMap<int32_t, NOMSite, NOMIdHash>;
using NOMChannelMap = NOMHashMap<int32_t, NOMChannel, NOMIdHash>;
using NOMSoftwareNodeMap = NOMHashMap<int32_t, NOMSoftwareNode, NOMIdHash>;
using NOMDataServerMap = NOMHashMap<int32_t, NOMDataServer, NOMIdHash>;

// The security records by device ID, with the number of Security rows read to build them (the
// change test compares that count, as a device has one record for several rows).
class NOMSecurityMap : public NOMHashMap<int32_t, NOMSecurity, NOMIdHash> {
public:
    int32_t RowCount() const { return mRowCount; }
    void SetRowCount(int32_t rows) { mRowCount = rows; }

private:
    int32_t mRowCount = 0;
};
