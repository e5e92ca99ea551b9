// A host settings component with fixed database values (or one failure text for the connection
// string), and a HostDatabase over a connector with such settings: for models and queries over
// scripted or real databases without a host configuration.
#pragma once

#include "hostcomponents.h"
#include "hostdatabase.h"

#include <memory>
#include <string>
#include <utility>

struct HostDatabaseValues {
    std::string connectionString;
    int32_t connectionTimeout = 60;
    int32_t queryTimeout = 30;
    uint32_t refreshInterval = 30000;
    int32_t softwareNodeIdOffset = 6000;
};

class FixedHostSettings : public HostSettings {
public:
    explicit FixedHostSettings(HostDatabaseValues values, std::string failure = {})
        : mValues(std::move(values)), mFailure(std::move(failure))
    {
    }
    ComStatus DatabaseConnectionString(std::string& out) override
    {
        if (!mFailure.empty()) return HostStatus(kStatusFail, ZMString(mFailure));
        out = mValues.connectionString;
        return HostStatus(kStatusOk);
    }
    ComStatus DatabaseConnectionTimeout(int32_t& out) override { return Give(out, mValues.connectionTimeout); }
    ComStatus DatabaseQueryTimeout(int32_t& out) override { return Give(out, mValues.queryTimeout); }
    ComStatus RefreshInterval(uint32_t& out) override { return Give(out, mValues.refreshInterval); }
    ComStatus SoftwareNodeIdOffset(int32_t& out) override { return Give(out, mValues.softwareNodeIdOffset); }

private:
    template <class T>
    static ComStatus Give(T& out, T value)
    {
        out = value;
        return HostStatus(kStatusOk);
    }
    HostDatabaseValues mValues;
    std::string mFailure;
};

// A HostDatabase whose settings are always `values`.
inline std::shared_ptr<HostDatabase> FixedSettingsDatabase(std::shared_ptr<DbConnector> connector,
                                                           HostDatabaseValues values = {},
                                                           HostDatabase::Clock clock = {})
{
    return std::make_shared<HostDatabase>(std::move(connector), std::move(clock),
                                          [values](std::unique_ptr<HostSettings>& out) {
                                              out = std::make_unique<FixedHostSettings>(values);
                                              return HostStatus(kStatusOk);
                                          });
}
