// The device record's constructor from a row's values.
#include "nomdevice.h"

NOMDevice::NOMDevice(int32_t id, int32_t dataServerId, int32_t attemptIncrement, int32_t maxAttemptsMultiple,
                     int32_t onlineEventPriority, int32_t offlineEventPriority, int32_t portId,
                     int32_t receiveTimeout, int32_t offlineAttemptNum, int32_t offlineTimeoutPeriod,
                     int32_t securityModules, int32_t unsolicitedTickPeriodMs, const ZMString& address,
                     bool enabled, bool usesFlashFile, const ZMString& name, const ZMString& type,
                     const ZMString& machineName, const ZMString& translatorName, int32_t entityClassId)
    : ID(id), DataServerID(dataServerId), AttemptIncrement(attemptIncrement),
      MaxAttemptsMultiple(maxAttemptsMultiple), OnlineEventPriority(onlineEventPriority),
      OfflineEventPriority(offlineEventPriority), PortID(portId), ReceiveTimeout(receiveTimeout),
      OfflineAttemptNum(offlineAttemptNum), OfflineTimeoutPeriod(offlineTimeoutPeriod),
      SecurityModules(securityModules), UnsolicitedTickPeriod_ms(unsolicitedTickPeriodMs), Address(address),
      Enabled(enabled), UsesFlashFile(usesFlashFile), Name(name), Type(type), MachineName(machineName),
      TranslatorName(translatorName), EntityClassID(entityClassId)
{
}
