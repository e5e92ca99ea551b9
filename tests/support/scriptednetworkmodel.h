// The network model that the request path consults for a device's type, installed over a
// scripted host database that knows one device: for request-path tests and benchmarks that run
// without a real database.
#pragma once

#include "fixedhostsettings.h"
#include "hostdataset.h"
#include "nomenvironment.h"
#include "scripteddatabase.h"

#include <cstdint>
#include <memory>
#include <string>

inline void InstallScriptedNetworkModel(int32_t deviceId, const std::string& deviceName)
{
    auto database = std::make_shared<ScriptedDatabase>();
    HostDataSet set = HostDataSet::Standard();
    set.AddDevice(deviceId, deviceName, 10, "KV6240");
    set.Install(*database);
    NOMEnvironment model;
    model.database = FixedSettingsDatabase(database);
    model.reporter = [](const ZMString&) {};
    SetNOMEnvironment(model);
}
