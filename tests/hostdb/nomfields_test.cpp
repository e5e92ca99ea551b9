// The model that a refresh builds from the standard data set, field by field: NULL rules,
// defaults, the disabled gate, the name collision, the UTF-8 name, security grouping.
#include "nomfixture.h"

namespace {

class NOMFieldsTest : public NOMFixture {
protected:
    void SetUp() override
    {
        Publish();
        model = MakeModel();
        model->Refresh(false);
    }
    std::unique_ptr<NOM> model;
};

TEST_F(NOMFieldsTest, LookUpsBeforeAnyLoadLeaveTheDefaults)
{
    auto empty = MakeModel();
    NOMDevice device;
    EXPECT_FALSE(empty->GetDevice(1000, device));
    EXPECT_EQ(device.OfflineEventPriority, 128);
    EXPECT_EQ(device.ReceiveTimeout, 1800);
    EXPECT_TRUE(device.Enabled);
    EXPECT_TRUE(device.Name.isNull());
    NOMSite site;
    EXPECT_FALSE(empty->GetSite(10, site));
    EXPECT_EQ(site.Parity, "NONE");
    EXPECT_EQ(site.Baudrate, "9600");
    EXPECT_EQ(empty->SecurityRowCount(), -1);
    EXPECT_FALSE(model->GetDevice(4242, device));
    EXPECT_EQ(device.ReceiveTimeout, 1800);
}

TEST_F(NOMFieldsTest, DeviceCarriesEveryColumn)
{
    NOMDevice d;
    ASSERT_TRUE(model->GetDevice(1000, d));
    EXPECT_EQ(d.ID, 1000);
    EXPECT_EQ(d.DataServerID, 1);
    EXPECT_EQ(d.AttemptIncrement, 2);
    EXPECT_EQ(d.MaxAttemptsMultiple, 4);
    EXPECT_EQ(d.OnlineEventPriority, 10);
    EXPECT_EQ(d.OfflineEventPriority, 200);
    EXPECT_EQ(d.PortID, 10);
    EXPECT_EQ(d.ReceiveTimeout, 2500);
    EXPECT_EQ(d.OfflineAttemptNum, 3);
    EXPECT_EQ(d.OfflineTimeoutPeriod, 60000);
    EXPECT_EQ(d.SecurityModules, 2);
    EXPECT_EQ(d.UnsolicitedTickPeriod_ms, 250);
    EXPECT_EQ(d.Address, "7");
    EXPECT_TRUE(d.Enabled);
    EXPECT_FALSE(d.UsesFlashFile);
    EXPECT_EQ(d.Name, "Meter-North");
    EXPECT_EQ(d.Type, "KV6240");
    EXPECT_EQ(d.MachineName, "HOSTDS1");
    EXPECT_EQ(d.TranslatorName, "KV6240");
    EXPECT_EQ(d.EntityClassID, 1);
    EXPECT_EQ(d.CustomProperty1, "Yes");
    EXPECT_TRUE(d.CustomProperty2.isNull());
    EXPECT_EQ(d.CustomProperty5, "five");
}

TEST_F(NOMFieldsTest, NullAddressAndCustomPropertiesComeBackEmpty)
{
    NOMDevice d;
    d.Address = "stale";
    d.CustomProperty1 = "stale";
    ASSERT_TRUE(model->GetDevice(1001, d));
    EXPECT_TRUE(d.Address.isNull());
    EXPECT_TRUE(d.CustomProperty1.isNull());
    EXPECT_EQ(d.Name, "Z\xC3\xA4hler S\xC3\xBC" "d");
}

TEST_F(NOMFieldsTest, NamesDifferingInCaseShareOneKeyAndTheHigherIdWins)
{
    int32_t id = 0;
    ASSERT_TRUE(model->FindDeviceId("METER-NORTH", id));
    EXPECT_EQ(id, 1002);
    ASSERT_TRUE(model->FindDeviceId("meter-north", id));
    EXPECT_EQ(id, 1002);
    // Upper-casing touches ASCII letters only, so the UTF-8 name keys by its own bytes.
    ASSERT_TRUE(model->FindDeviceId("Z\xC3\xA4HLER S\xC3\xBC" "D", id));
    EXPECT_EQ(id, 1001);
    EXPECT_EQ(CanStrMap<int32_t>::CanonicalKey("North Port"), "NORTH PORT");
    ASSERT_TRUE(model->FindSiteId("north port", id));
    EXPECT_EQ(id, 10);
    ASSERT_TRUE(model->FindDataServerId("hostds1", id));
    EXPECT_EQ(id, 1);
    ASSERT_TRUE(model->FindSoftwareNodeId("POLLER", id));
    EXPECT_EQ(id, 5);
}

TEST_F(NOMFieldsTest, SiteCarriesEveryColumn)
{
    NOMSite s;
    ASSERT_TRUE(model->GetSite(10, s));
    EXPECT_EQ(s.ID, 10);
    EXPECT_EQ(s.GateID, 100);
    EXPECT_EQ(s.ICMPTimeout, 1500);
    EXPECT_EQ(s.ByteTimeout, 7);
    EXPECT_EQ(s.PadByte, 255);
    EXPECT_EQ(s.NumPadByte, 3);
    EXPECT_EQ(s.TransmitDelay, 100);
    EXPECT_EQ(s.ConnectAttempts, 5);
    EXPECT_EQ(s.DataServerID, 1);
    EXPECT_EQ(s.ByteSize, 7);
    EXPECT_EQ(s.TimesyncInterval4QQQ, 3600);
    EXPECT_EQ(s.TimesyncInterval4719, 7200);
    EXPECT_EQ(s.TimesyncIntervalTEQ, 900);
    EXPECT_EQ(s.StopBits, 2.0);
    EXPECT_EQ(s.Name, "North Port");
    EXPECT_EQ(s.Address, "COM1");
    EXPECT_EQ(s.GateName, "North Gate");
    EXPECT_EQ(s.GateAddress, "10.0.0.5");
    EXPECT_EQ(s.MachineName, "HOSTDS1");
    EXPECT_EQ(s.Baudrate, "19200");
    EXPECT_EQ(s.Parity, "EVEN");
    EXPECT_EQ(s.EntityClassID, 4);
    EXPECT_EQ(s.GateClassID, 7);
    EXPECT_FALSE(s.UseAcknaks);
    EXPECT_TRUE(s.Enabled);
    EXPECT_EQ(s.PortLastUpdate, HostDataSet::Version(1));
    EXPECT_EQ(s.GateLastUpdate, HostDataSet::Version(2));
}

TEST_F(NOMFieldsTest, SiteBehindDisabledGateWithNullColumns)
{
    NOMSite s;
    ASSERT_TRUE(model->GetSite(11, s));
    EXPECT_FALSE(s.Enabled); // the port is enabled, its gate is not
    EXPECT_EQ(s.ICMPTimeout, 2000);
    EXPECT_EQ(s.Baudrate, "9600");
    EXPECT_EQ(s.Parity, "");
    EXPECT_TRUE(s.Address.isNull());
    EXPECT_TRUE(s.GateAddress.isNull());
    // Disabled time syncs give -1, whatever (or whether) an interval is stored.
    EXPECT_EQ(s.TimesyncInterval4QQQ, -1);
    EXPECT_EQ(s.TimesyncInterval4719, -1);
    EXPECT_EQ(s.TimesyncIntervalTEQ, -1);
    EXPECT_EQ(s.StopBits, 1.0);
    EXPECT_TRUE(s.PortLastUpdate.IsNull());
}

TEST_F(NOMFieldsTest, ChannelsWithAndWithoutNulls)
{
    NOMChannel c(0, 0, {}, {}, {}, 0, {}, {}, false, {}, {});
    ASSERT_TRUE(model->GetChannel(20, c));
    EXPECT_EQ(c.Address, "ttyS0");
    EXPECT_EQ(c.Constraints, "night");
    EXPECT_EQ(c.ModemType, "Hayes");
    EXPECT_EQ(c.EntityClassID, 3);
    EXPECT_FALSE(c.RtsCts);
    EXPECT_TRUE(c.UseDTR);
    EXPECT_TRUE(c.Enabled);
    EXPECT_EQ(c.MaxConnections, 4);
    ASSERT_TRUE(model->GetChannel(21, c));
    EXPECT_EQ(c.ModemType, "");
    EXPECT_EQ(c.Address, "");
    EXPECT_TRUE(c.RtsCts);
    EXPECT_FALSE(c.UseDTR);
    EXPECT_FALSE(c.Enabled);
    EXPECT_EQ(c.MaxConnections, -1);
}

TEST_F(NOMFieldsTest, DataServersAndSoftwareNodesWithTheWrappingOffset)
{
    NOMDataServer server;
    ASSERT_TRUE(model->GetDataServer(1, server));
    EXPECT_EQ(server.Name, "HOSTDS1");
    EXPECT_TRUE(server.Enabled);
    NOMSoftwareNode node;
    ASSERT_TRUE(model->GetSoftwareNode(5, node));
    EXPECT_EQ(node.NodeID, 6005);
    EXPECT_EQ(node.Type, "DLI");
    EXPECT_EQ(node.DataServerID, 1);
    EXPECT_EQ(node.MachineName, "HOSTDS1");
    ASSERT_TRUE(model->GetSoftwareNode(2147480000, node));
    EXPECT_EQ(node.NodeID, static_cast<int32_t>(2147486000u)); // wraps as a 32-bit sum
    EXPECT_EQ(node.NodeID, -2147481296);
}

TEST_F(NOMFieldsTest, SecurityRowsGroupPerDeviceAndEveryPasswordIsDecoded)
{
    EXPECT_EQ(model->SecurityRowCount(), 3);
    EXPECT_EQ(decoders->creates, 1);
    EXPECT_EQ(decoders->decodes, 3); // operation 5's row is decoded too, then ignored
    NOMSecurity s;
    ASSERT_TRUE(model->GetSecurity(1000, s));
    EXPECT_TRUE(s.ModuleNumber1.isNull());
    EXPECT_TRUE(s.Password1.empty());
    EXPECT_EQ(s.ModuleNumber2, "12");
    EXPECT_EQ(s.Password2.Reveal(), "12:0041");
    EXPECT_TRUE(s.ModuleNumber3.isNull());
    EXPECT_TRUE(s.Password3.empty());
    ASSERT_TRUE(model->GetSecurity(1001, s));
    EXPECT_EQ(s.ModuleNumber1, "21");
    EXPECT_EQ(s.Password1.Reveal(), "21:43");
    EXPECT_TRUE(s.Password2.empty());
}

TEST_F(NOMFieldsTest, EmptySecurityTableNeedsNoDecoder)
{
    data.security.rows.clear();
    Publish();
    auto fresh = MakeModel(false);
    fresh->Refresh(false);
    EXPECT_EQ(fresh->SecurityRowCount(), 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(NOMFieldsTest, SettingsReachTheConnectionAndTheModel)
{
    settings->settings.connectionTimeout = 12;
    settings->settings.queryTimeout = 9;
    settings->settings.refreshInterval = 4000;
    settings->settings.softwareNodeIdOffset = -10;
    auto fresh = MakeModel();
    EXPECT_EQ(fresh->RefreshInterval(), 30000u);
    EXPECT_EQ(fresh->SoftwareNodeIdOffset(), 6000);
    fresh->Refresh(false);
    EXPECT_EQ(database->LastSettings().loginTimeoutSeconds, 12);
    EXPECT_EQ(database->LastSettings().queryTimeoutSeconds, 9);
    EXPECT_EQ(database->LastSettings().connectionString, "Driver=Scripted;PWD=canary");
    EXPECT_EQ(fresh->RefreshInterval(), 4000u);
    NOMSoftwareNode node;
    ASSERT_TRUE(fresh->GetSoftwareNode(5, node));
    EXPECT_EQ(node.NodeID, -5);
}

} // namespace
