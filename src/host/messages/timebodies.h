// The included messages without a payload beyond their type (XLUseChannelMessage,
// TimeMessageIncluded) and the full time stamp (TimeMessageIncludedFull: seconds since
// 1970-01-01 UTC and microseconds).
#pragma once

#include "nodemessage.h"
#include "win32time.h"

class XLUseChannelMessage : public IncludedMessage {
public:
    XLUseChannelMessage() : IncludedMessage(kTypeUseChannel, 2) {}
    std::unique_ptr<NodeMessage> Clone() const override;
    void Dump(std::ostream& out, bool withBytes) const override;
    void Read(ByteReader& in) override;
    XLUseChannelMessage* AsXLUseChannelMessage() override { return this; }
};

class TimeMessageIncluded : public IncludedMessage {
public:
    TimeMessageIncluded() : IncludedMessage(kTypeTime, 2) {}
    std::unique_ptr<NodeMessage> Clone() const override;
    void Dump(std::ostream& out, bool withBytes) const override;
    void Read(ByteReader& in) override;
    TimeMessageIncluded* AsTimeMessageIncluded() override { return this; }
};

class TimeMessageIncludedFull : public IncludedMessage {
public:
    // Stamped with the current time.
    TimeMessageIncludedFull();
    TimeMessageIncludedFull(uint32_t seconds, uint32_t microseconds);

    std::unique_ptr<NodeMessage> Clone() const override;
    void Write(ByteWriter& out) const override;
    void Dump(std::ostream& out, bool withBytes) const override;
    void Read(ByteReader& in) override;
    TimeMessageIncludedFull* AsTimeMessageIncludedFull() override { return this; }
    // Stamps the body with the current system time (UTC).
    void UpdateTime() override;
    // Stamps it with the given UTC time: whole seconds since 1970, milliseconds x 1000.
    void SetTime(const Win32::SystemTime& utc);

    uint32_t Seconds() const { return mSeconds; }
    uint32_t Microseconds() const { return mMicroseconds; }

private:
    uint32_t mSeconds = 0;
    uint32_t mMicroseconds = 0;
};
