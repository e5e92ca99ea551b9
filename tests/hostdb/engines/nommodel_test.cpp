// The network model read from the fixture database on each engine, field by field (NULL rules,
// defaults, the disabled gate, the name collision, the UTF-8 name, security grouping), and the
// statements a refresh runs after each kind of change between refreshes.
#include "modelfixture.h"

namespace {

using Labels = std::vector<std::string>;

const Labels kFirstLoad{"DataServer?", "DataServer", "Site?",         "Site",         "Channel?",  "Channel",
                        "Device?",     "Device",     "SoftwareNode?", "SoftwareNode", "Security?", "Security"};
// VIEW-C's machine is no data server: the software-node change test counts it (SoftwareNode JOIN
// Machine) while the load's joins leave it out, so that count never equals the map's entries and
// the software nodes reload at every refresh, as the statements say.
const Labels kTestsOnly{"DataServer?", "Site?", "Channel?", "Device?", "SoftwareNode?", "SoftwareNode", "Security?"};

using NOMEngineTest = ModelEngineTest;

NOMChannel EmptyChannel() { return NOMChannel(0, 0, DbNull{}, DbNull{}, DbNull{}, 0, DbNull{}, DbNull{}, false, DbNull{}, DbNull{}); }

TEST_P(NOMEngineTest, DevicesCarryEveryColumnWithTheirNullRules)
{
    auto model = MakeModel();
    model->Refresh(false);
    EXPECT_EQ(connector->TakeLabels(), kFirstLoad);
    NOMDevice d;
    ASSERT_TRUE(model->GetDevice(1000, d));
    EXPECT_EQ(d.ID, 1000);
    EXPECT_EQ(d.DataServerID, 1);
    EXPECT_EQ(d.AttemptIncrement, 1);
    EXPECT_EQ(d.MaxAttemptsMultiple, 2);
    EXPECT_EQ(d.OnlineEventPriority, 5);
    EXPECT_EQ(d.OfflineEventPriority, 7);
    EXPECT_EQ(d.PortID, 100);
    EXPECT_EQ(d.ReceiveTimeout, 3000);
    EXPECT_EQ(d.OfflineAttemptNum, 3);
    EXPECT_EQ(d.OfflineTimeoutPeriod, 600);
    EXPECT_EQ(d.SecurityModules, 3);
    EXPECT_EQ(d.UnsolicitedTickPeriod_ms, 1000);
    EXPECT_EQ(d.Address, "17");
    EXPECT_TRUE(d.Enabled);
    EXPECT_TRUE(d.UsesFlashFile);
    EXPECT_EQ(d.Name, "Feeder 1");
    EXPECT_EQ(d.Type, "KV6240 Meter");
    EXPECT_EQ(d.MachineName, "SCADA-01");
    EXPECT_EQ(d.TranslatorName, "KV6240");
    EXPECT_EQ(d.EntityClassID, 60);
    EXPECT_EQ(d.CustomProperty1, "Substation A");
    EXPECT_TRUE(d.CustomProperty2.view().empty());
    ASSERT_TRUE(model->GetDevice(1002, d));
    EXPECT_FALSE(d.Enabled);
    EXPECT_FALSE(d.UsesFlashFile);
    EXPECT_EQ(d.TranslatorName, "MODBUS");
    EXPECT_EQ(d.CustomProperty3, "spare");
    EXPECT_EQ(d.CustomProperty5, "x");
    ASSERT_TRUE(model->GetDevice(1003, d));
    EXPECT_TRUE(d.Address.view().empty()); // NULL
    ASSERT_TRUE(model->GetDevice(1001, d));
    EXPECT_EQ(d.Name, "Zähler Süd");
    EXPECT_EQ(d.PortID, 101);
    // Names differing in letter case share a key; the row read later (the higher ID) wins. The
    // UTF-8 name keeps its bytes and is found whatever the case of its ASCII letters.
    int32_t id = 0;
    ASSERT_TRUE(model->FindDeviceId("feeder 1", id));
    EXPECT_EQ(id, 1002);
    ASSERT_TRUE(model->FindDeviceId("zähler süd", id));
    EXPECT_EQ(id, 1001);
    EXPECT_FALSE(model->GetDevice(4242, d));
}

TEST_P(NOMEngineTest, SitesChannelsNodesAndServersCarryTheirColumns)
{
    auto model = MakeModel();
    model->Refresh(false);
    NOMSite s;
    ASSERT_TRUE(model->GetSite(100, s));
    EXPECT_EQ(s.GateID, 10);
    EXPECT_EQ(s.ICMPTimeout, 2000);
    EXPECT_EQ(s.ByteTimeout, 50);
    EXPECT_EQ(s.PadByte, 255);
    EXPECT_EQ(s.NumPadByte, 2);
    EXPECT_EQ(s.TransmitDelay, 10);
    EXPECT_EQ(s.ConnectAttempts, 3);
    EXPECT_EQ(s.DataServerID, 1);
    EXPECT_EQ(s.ByteSize, 8);
    EXPECT_EQ(s.TimesyncInterval4QQQ, 3600);
    EXPECT_EQ(s.TimesyncInterval4719, -1); // not enabled
    EXPECT_EQ(s.TimesyncIntervalTEQ, 900);
    EXPECT_EQ(s.StopBits, 1.0);
    EXPECT_EQ(s.Name, "North Site");
    EXPECT_EQ(s.Address, "10.1.0.20:4001");
    EXPECT_EQ(s.GateName, "North Gate");
    EXPECT_EQ(s.GateAddress, "10.1.0.1");
    EXPECT_EQ(s.MachineName, "SCADA-01");
    EXPECT_EQ(s.Baudrate, "19200");
    EXPECT_EQ(s.Parity, "N");
    EXPECT_EQ(s.EntityClassID, 41);
    EXPECT_EQ(s.GateClassID, 40);
    EXPECT_TRUE(s.UseAcknaks);
    EXPECT_TRUE(s.Enabled);
    ASSERT_TRUE(s.PortLastUpdate.IsBytes());
    ASSERT_FALSE(s.PortLastUpdate.Bytes().empty());
    EXPECT_EQ(s.PortLastUpdate.Bytes()[0], 0); // row versions begin with a zero byte
    ASSERT_TRUE(model->GetSite(101, s));
    EXPECT_FALSE(s.Enabled); // its port is enabled, its gate is not
    EXPECT_EQ(s.ICMPTimeout, 2000);
    EXPECT_TRUE(s.Address.view().empty());
    EXPECT_TRUE(s.GateAddress.view().empty());
    EXPECT_EQ(s.Baudrate, "9600");
    EXPECT_TRUE(s.Parity.view().empty());
    EXPECT_EQ(s.StopBits, 1.5);
    EXPECT_EQ(s.TimesyncInterval4QQQ, -1);
    EXPECT_EQ(s.TimesyncIntervalTEQ, -1);
    EXPECT_FALSE(s.UseAcknaks);
    int32_t id = 0;
    ASSERT_TRUE(model->FindSiteId("south site", id));
    EXPECT_EQ(id, 101);

    NOMChannel c = EmptyChannel();
    ASSERT_TRUE(model->GetChannel(200, c));
    EXPECT_EQ(c.Address, "COM3");
    EXPECT_EQ(c.Constraints, "night only");
    EXPECT_EQ(c.ModemType, "Hayes");
    EXPECT_EQ(c.EntityClassID, 50);
    EXPECT_TRUE(c.RtsCts);
    EXPECT_FALSE(c.UseDTR);
    EXPECT_TRUE(c.Enabled);
    EXPECT_EQ(c.MaxConnections, 4);
    ASSERT_TRUE(model->GetChannel(201, c));
    EXPECT_TRUE(c.Address.view().empty());
    EXPECT_TRUE(c.ModemType.view().empty()); // no modem type: the outer join's NULL
    EXPECT_TRUE(c.RtsCts);
    EXPECT_FALSE(c.UseDTR);
    EXPECT_FALSE(c.Enabled);
    EXPECT_EQ(c.MaxConnections, -1);

    NOMSoftwareNode node;
    ASSERT_TRUE(model->GetSoftwareNode(2, node));
    EXPECT_EQ(node.NodeID, 6002);
    EXPECT_EQ(node.Name, "ALARM-B");
    EXPECT_EQ(node.Type, "Alarm Server");
    EXPECT_EQ(node.DataServerID, 1);
    EXPECT_EQ(node.MachineName, "SCADA-01");
    // VIEW-C runs on a machine that is no data server: the load's joins leave it out.
    EXPECT_FALSE(model->GetSoftwareNode(3, node));
    NOMDataServer server;
    ASSERT_TRUE(model->GetDataServer(1, server));
    EXPECT_EQ(server.Name, "SCADA-01");
    EXPECT_TRUE(server.Enabled);
    ASSERT_TRUE(model->FindDataServerId("scada-01", id));
    EXPECT_EQ(id, 1);
}

TEST_P(NOMEngineTest, SecurityRowsGroupPerDeviceWithEveryPasswordDecoded)
{
    auto model = MakeModel();
    model->Refresh(false);
    EXPECT_EQ(model->SecurityRowCount(), 4);
    EXPECT_EQ(decoders->creates, 1);
    EXPECT_EQ(decoders->decodes, 4); // operation 5's row is decoded too, then ignored
    NOMSecurity s;
    ASSERT_TRUE(model->GetSecurity(1000, s));
    EXPECT_EQ(s.ModuleNumber1, "01");
    EXPECT_EQ(s.Password1.Reveal(), "01:00a1b2c3");
    EXPECT_EQ(s.ModuleNumber2, "02");
    EXPECT_EQ(s.Password2.Reveal(), "02:00d4e5f6");
    EXPECT_TRUE(s.ModuleNumber3.view().empty());
    EXPECT_TRUE(s.Password3.empty());
    ASSERT_TRUE(model->GetSecurity(1003, s));
    EXPECT_TRUE(s.Password1.empty());
    EXPECT_EQ(s.ModuleNumber3, "03");
    EXPECT_EQ(s.Password3.Reveal(), "03:007f");
    EXPECT_FALSE(model->GetSecurity(1001, s));
}

// Each change is made with the engine's own client between two refreshes; the row-version
// triggers renew LastUpdate, as the host's server does.
TEST_P(NOMEngineTest, ARefreshReloadsTheChangedTablesAndTheirDependents)
{
    struct Change {
        const char* name;
        const char* sql; // null: no change
        Labels expected;
    };
    const Change changes[] = {
        {"no change", nullptr, kTestsOnly},
        {"device update", "UPDATE Device SET Name = 'Feeder One' WHERE ID = 1000",
         {"DataServer?", "Site?", "Channel?", "Device?", "Device", "SoftwareNode?", "SoftwareNode", "Security?"}},
        {"port update", "UPDATE Port SET ByteTimeout = 60 WHERE ID = 100",
         {"DataServer?", "Site?", "Site", "Channel?", "Device?", "Device", "SoftwareNode?", "SoftwareNode", "Security?"}},
        {"channel update", "UPDATE Channel SET Address = 'COM4' WHERE ID = 200",
         {"DataServer?", "Site?", "Channel?", "Channel", "Device?", "SoftwareNode?", "SoftwareNode", "Security?"}},
        {"data-server update", "UPDATE DataServer SET Enabled = FALSE WHERE ID = 1",
         {"DataServer?", "DataServer", "Site?", "Site", "Channel?", "Channel", "Device?", "Device", "SoftwareNode?",
          "SoftwareNode", "Security?"}},
        {"device delete", "DELETE FROM Device WHERE ID = 1003",
         {"DataServer?", "Site?", "Channel?", "Device?", "Device", "SoftwareNode?", "SoftwareNode", "Security?"}},
        {"security update", "UPDATE Security SET ModuleNumber = '07' WHERE ID = 4",
         {"DataServer?", "Site?", "Channel?", "Device?", "SoftwareNode?", "SoftwareNode", "Security?", "Security"}},
    };
    auto model = LoadedModel();
    for (const Change& change : changes) {
        if (change.sql) database->Execute(change.sql);
        DueRefresh(*model);
        EXPECT_EQ(connector->TakeLabels(), change.expected) << change.name;
        // Once loaded, the same data runs the change tests only.
        DueRefresh(*model);
        EXPECT_EQ(connector->TakeLabels(), kTestsOnly) << "after " << change.name;
    }
    EXPECT_EQ(DeviceName(*model, 1000), "Feeder One");
    EXPECT_EQ(DeviceName(*model, 1003), "<none>");
    NOMSite site;
    ASSERT_TRUE(model->GetSite(100, site));
    EXPECT_EQ(site.ByteTimeout, 60);
    NOMDataServer server;
    ASSERT_TRUE(model->GetDataServer(1, server));
    EXPECT_FALSE(server.Enabled);
    NOMSecurity security;
    ASSERT_TRUE(model->GetSecurity(1003, security));
    EXPECT_EQ(security.ModuleNumber3, "07");
    EXPECT_TRUE(Reports().empty());
}

ZMT_ON_BOTH_ENGINES(NOMEngineTest);

} // namespace
