// The request path's network-model access over NOM: absent until the model's environment is
// installed, then installed on first use and answering device types from the model.
#include "fixedhostsettings.h"
#include "hostdataset.h"
#include "networkmodelsource.h"
#include "nomenvironment.h"
#include "scripteddatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(NetworkModelSourceTest, InstallsTheModelOnFirstUseOnceItsEnvironmentIsThere)
{
    SetNetworkModelAccess(nullptr);
    EXPECT_EQ(NetworkModelSource(), nullptr);

    auto database = std::make_shared<ScriptedDatabase>();
    HostDataSet::Standard().Install(*database);
    NOMEnvironment environment;
    environment.database = FixedSettingsDatabase(database);
    environment.reporter = [](const ZMString&) {};
    SetNOMEnvironment(environment);

    const auto access = NetworkModelSource();
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(NetworkModelSource(), access);
    access->Refresh(false);
    ZMString type = "untouched";
    EXPECT_TRUE(access->GetDeviceType(1002, type));
    EXPECT_EQ(type, "KV6241");
    type = "untouched";
    EXPECT_FALSE(access->GetDeviceType(4242, type));
    EXPECT_EQ(type, "untouched");

    // Leave the process as the other request-path tests expect it: no model.
    SetNOMEnvironment({});
    SetNetworkModelAccess(nullptr);
    EXPECT_EQ(NetworkModelSource(), nullptr);
}

} // namespace
