// The change tests: one SELECT of the row count and the greatest row version(s) per table,
// compared under the table's lock with the current map and the maxima stored at its last swap.
#include "nom.h"

#include "nomcolumns.h"
#include "nomstatements.h"

bool VariantsEqual(const DbValue& a, const DbValue& b)
{
    if (a.IsNull() && b.IsNull()) return true;
    if (a.IsBytes() && b.IsBytes()) return a.Bytes() == b.Bytes();
    return false;
}

NOM::ChangeTest NOM::RunChangeTest(DbConnection& connection, std::string_view sql, int maxima, std::shared_mutex& lock,
                                   const StoredMaxima& stored, int64_t (NOM::*currentCount)() const)
{
    ChangeTest test;
    const RecordsetPtr rows = connection.Query(sql);
    if (rows->RowCount() > 0) {
        test.count = NOMColumns::ToLong(rows->Field(0, 0), "COUNT(*)");
        if (rows->ColumnCount() < static_cast<size_t>(1 + maxima))
            throw DbError("The change test returned too few columns");
        test.first = rows->Field(0, 1);
        if (maxima > 1) test.second = rows->Field(0, 2);
    }
    std::lock_guard<std::shared_mutex> hold(lock);
    const int64_t current = (this->*currentCount)();
    test.changed = !(LastRefresh() >= 0 && current >= 0 && current == test.count &&
                     VariantsEqual(test.first, stored.first) && VariantsEqual(test.second, stored.second));
    return test;
}

// The number each test compares its count with, -1 while the table has no map; called with the
// table's lock held.
int64_t NOM::DataServerCount() const { return mDataServers ? static_cast<int64_t>(mDataServers->Entries()) : -1; }
int64_t NOM::SiteCount() const { return mSites ? static_cast<int64_t>(mSites->Entries()) : -1; }
int64_t NOM::ChannelCount() const { return mChannels ? static_cast<int64_t>(mChannels->Entries()) : -1; }
int64_t NOM::DeviceCount() const { return mDevices ? static_cast<int64_t>(mDevices->Entries()) : -1; }
int64_t NOM::SoftwareNodeCount() const
{
    return mSoftwareNodes ? static_cast<int64_t>(mSoftwareNodes->Entries()) : -1;
}
int64_t NOM::SecurityCount() const { return mSecurity ? mSecurity->RowCount() : -1; }

NOM::ChangeTest NOM::DataServersChanged(DbConnection& connection)
{
    return RunChangeTest(connection, NOMStatements::kDataServerTest, 2, mDataServerLock, mDataServerSeen, &NOM::DataServerCount);
}

NOM::ChangeTest NOM::SitesChanged(DbConnection& connection)
{
    return RunChangeTest(connection, NOMStatements::kSiteTest, 2, mSiteLock, mSiteSeen, &NOM::SiteCount);
}

NOM::ChangeTest NOM::ChannelsChanged(DbConnection& connection)
{
    return RunChangeTest(connection, NOMStatements::kChannelTest, 1, mChannelLock, mChannelSeen, &NOM::ChannelCount);
}

NOM::ChangeTest NOM::DevicesChanged(DbConnection& connection)
{
    return RunChangeTest(connection, NOMStatements::kDeviceTest, 1, mDeviceLock, mDeviceSeen, &NOM::DeviceCount);
}

NOM::ChangeTest NOM::SoftwareNodesChanged(DbConnection& connection)
{
    return RunChangeTest(connection, NOMStatements::kSoftwareNodeTest, 2, mSoftwareNodeLock, mSoftwareNodeSeen,
                         &NOM::SoftwareNodeCount);
}

NOM::ChangeTest NOM::SecurityChanged(DbConnection& connection)
{
    return RunChangeTest(connection, NOMStatements::kSecurityTest, 1, mSecurityLock, mSecuritySeen, &NOM::SecurityCount);
}
