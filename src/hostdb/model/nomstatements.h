// The statements of the network model: per table a change test (row count and greatest row
// versions) and a load. The loads are ordered by ID, so that "the row read later wins" gives the
// same model on every engine.
#pragma once

namespace NOMStatements {

inline constexpr const char* kDataServerTest =
    "SELECT COUNT(*), MAX(DataServer.LastUpdate), MAX(Machine.LastUpdate) FROM DataServer JOIN Machine ON "
    "DataServer.ID = Machine.ID";

inline constexpr const char* kSiteTest =
    "SELECT COUNT(*),MAX(Gate.LastUpdate),MAX(Port.LastUpdate) FROM Gate JOIN Port ON Gate.ID = Port.GateID";

inline constexpr const char* kChannelTest =
    "SELECT COUNT(*), MAX(Channel.LastUpdate) FROM Channel";

inline constexpr const char* kDeviceTest =
    "SELECT COUNT(*), MAX(Device.LastUpdate) FROM Device";

inline constexpr const char* kSoftwareNodeTest =
    "SELECT COUNT(*), MAX(SoftwareNode.LastUpdate), MAX(Machine.LastUpdate) FROM SoftwareNode JOIN Machine ON "
    "SoftwareNode.MachineID = Machine.ID";

inline constexpr const char* kSecurityTest =
    "SELECT COUNT(*), MAX(Security.LastUpdate) FROM Security";

inline constexpr const char* kDataServerLoad =
    "SELECT DataServer.ID, DataServer.Enabled, Machine.Name FROM DataServer INNER JOIN Machine ON "
    "DataServer.ID=Machine.ID ORDER BY DataServer.ID";

inline constexpr const char* kSiteLoad =
    "SELECT Port.ID, Port.Name, Port.Address, Port.EntityClassID,Port.ByteTimeout, Port.PadByte, "
    "Port.NumPadByte,Port.UseAcknaks,Port.Baudrate,Port.Enabled AS PortEnabled, Gate.Enabled AS GateEnabled, "
    "Port.ConnectAttempts, Port.TransmitDelay, Port.Timesync4QQQEnabled,Port.Timesync4719Enabled, "
    "Port.TimesyncTEQEnabled, Port.TimesyncInterval4QQQ, Port.TimesyncInterval4719, Port.TimesyncIntervalTEQ, "
    "Port.ByteSize, Port.StopBits, Port.Parity, Gate.ID AS GateID, Gate.EntityClassID AS GateClassID, Gate.Name "
    "AS GateName, Gate.Address AS GateAddress, Port.LastUpdate AS PortLastUpdate, Gate.LastUpdate AS "
    "GateLastUpdate, Gate.ICMPTimeout, Gate.DataServerID, Machine.Name AS MachineName FROM Port INNER JOIN Gate "
    "ON Port.GateID = Gate.ID INNER JOIN DataServer ON Gate.DataServerID = DataServer.ID INNER JOIN Machine ON "
    "DataServer.ID = Machine.ID ORDER BY Port.ID";

inline constexpr const char* kChannelLoad =
    "SELECT Channel.ID, Channel.Address, Channel.EntityClassID, Channel.DataServerID, ModemType.Type AS "
    "ModemType, Channel.RtsCts, Channel.UseDTR, Channel.Constraints, Channel.Enabled, Channel.MaxConnections, "
    "Channel.LastUpdate FROM Channel LEFT OUTER JOIN ModemType ON ModemType.ID = Channel.ModemTypeID ORDER BY "
    "Channel.ID";

inline constexpr const char* kDeviceLoad =
    "SELECT Device.ID, Device.Name, DeviceType.Type, Device.EntityClassID, Gate.DataServerID, Machine.Name AS "
    "MachineName, Device.PortID, Device.Address, Device.Enabled, Device.OnlineEventPriority, "
    "Device.ReceiveTimeout, Translator.Name AS TranslatorName, Device.OfflineEventPriority, "
    "Device.MaxAttemptsMultiple, Device.AttemptIncrement, Device.OfflineAttemptNum, Device.OfflineTimeoutPeriod, "
    "Device.CustomProperty1, Device.CustomProperty2, Device.CustomProperty3, Device.CustomProperty4, "
    "Device.CustomProperty5, DeviceType.SecurityModules, DeviceType.UsesFlashFile, "
    "DeviceType.UnsolicitedTickPeriod_ms FROM Device INNER JOIN (DeviceType JOIN Translator ON "
    "DeviceType.TranslatorID = Translator.ID) ON Device.DeviceTypeID = DeviceType.ID INNER JOIN Port ON "
    "Device.PortID = Port.ID INNER JOIN Gate ON Gate.ID=Port.GateID INNER JOIN DataServer ON "
    "DataServer.ID=Gate.DataServerID INNER JOIN Machine ON Machine.ID = DataServer.ID ORDER BY Device.ID";

inline constexpr const char* kSoftwareNodeLoad =
    "SELECT SoftwareNode.ID, SoftwareNode.Name, SoftwareNodeType.Type, DataServer.ID As DataServerID, "
    "Machine.Name As MachineName FROM DataServer INNER JOIN Machine ON DataServer.ID = Machine.ID INNER JOIN "
    "SoftwareNode ON Machine.ID = SoftwareNode.MachineID INNER JOIN SoftwareNodeType ON "
    "SoftwareNode.SoftwareNodeTypeID = SoftwareNodeType.ID ORDER BY SoftwareNode.ID";

inline constexpr const char* kSecurityLoad =
    "SELECT DeviceID, UnattendedOperationID, ModuleNumber, Password FROM Security ORDER BY DeviceID";

} // namespace NOMStatements
