// NodeMessage: the base of the node-message bodies that follow a VSIN header (a NUV program to
// run, a poll, a time stamp, a password change, raw packets for the device, a system response).
// One wide interface lets callers ask any body for its program fields, its poll fields or its
// type without knowing its class; where a body has no such field the base refuses: it writes
// "\nThrow in nmm_base at N" to the module's standard error stream and throws
// NoNUV_MessageIncluded or NoPollNUV_Message. NodeMessage::Create reads a body and builds the
// class its service and type bytes name.
#pragma once

#include "bytereader.h"
#include "bytewriter.h"

#include <cstdint>
#include <memory>
#include <ostream>

class BufferIncluded;
class ClearNUV_Messages;
class CTTPIncluded;
class NUV_Message;
class NUV_MessageIncluded;
class PollNUV_Message;
class TimeMessageIncluded;
class TimeMessageIncludedFull;
class VerbatimIncluded;
class XLUseChannelMessage;

// The service byte that starts every body.
enum NMm_Service : uint8_t { kServiceIncludedMessage = 1, kServicePollMessage = 2 };

// The type byte that follows service 1.
enum NMm_MessageIncludedType : uint8_t {
    kTypeNuvMessage = 0,
    kTypeVerbatim = 1,
    kTypeBuffer = 2,
    kTypeTime = 16,
    kTypeTimeFull = 17,
    kTypeClearNuvMessages = 18,
    kTypeUseChannel = 24,
    kTypeChangePassword = 31,
    kTypeCttp = 80,
    kTypeSystemResponse = 255,
};

class NodeMessage {
public:
    // The deepest chain of bodies a read builds (a SystemResponse encloses another body).
    static constexpr int32_t kMaxNesting = 8;

    explicit NodeMessage(uint8_t service = 0) : mService(service) {}
    virtual ~NodeMessage() = default;

    // Reads one body: its service and type bytes (looked at, not consumed) choose the class,
    // whose Read then reads the whole body. Null, with nothing consumed, for a service other
    // than 1 and 2, a type no class has (that one also noted on the standard error stream) or
    // an input that has ended; UnderflowStream when the type byte of service 1 is missing.
    static std::unique_ptr<NodeMessage> Create(ByteReader& in);

    uint8_t Service() const { return mService; }

    // A deep copy.
    virtual std::unique_ptr<NodeMessage> Clone() const;
    virtual void Write(ByteWriter& out) const;
    virtual void Dump(std::ostream& out, bool withBytes) const;
    virtual void Read(ByteReader& in);

    virtual XLUseChannelMessage* AsXLUseChannelMessage() { return nullptr; }
    virtual TimeMessageIncluded* AsTimeMessageIncluded() { return nullptr; }
    virtual TimeMessageIncludedFull* AsTimeMessageIncludedFull() { return nullptr; }
    virtual ClearNUV_Messages* AsClearNUV_Messages() { return nullptr; }
    virtual NUV_MessageIncluded* AsNUV_MessageIncluded() { return nullptr; }
    virtual BufferIncluded* AsBufferIncluded() { return nullptr; }
    virtual CTTPIncluded* AsCTTPIncluded() { return nullptr; }
    virtual PollNUV_Message* AsPollNUV_Message() { return nullptr; }
    virtual VerbatimIncluded* AsVerbatimIncluded() { return nullptr; }

    virtual int32_t ConvertActions(uint16_t to);
    virtual void SetActions(uint16_t actions);
    virtual void SetStatus(uint8_t status);
    virtual void SetPID(uint16_t pid);
    virtual void SetPriority(uint8_t priority);
    virtual void SetFrequency(uint8_t frequency);
    virtual void SetPollPriority(uint8_t priority);
    virtual void SetPollFlags(uint8_t flags);
    virtual void SetSleep();
    virtual void SetAwaken();
    virtual void ClearProgramAndResult();
    virtual void UpdateTime() {}
    virtual uint8_t GetType() const;
    virtual NUV_Message* GetNUV_Message();
    virtual bool IsSleep() const;
    virtual bool IsAwaken() const;
    virtual uint16_t GetPID() const;
    virtual uint8_t GetStatus() const;
    virtual uint16_t GetActions() const;
    virtual uint8_t GetPriority() const;
    virtual uint8_t GetPollFrequency() const;
    virtual uint8_t GetPollPriority() const;
    virtual uint8_t GetPollFlags() const;
    virtual int32_t GetEncodedLength() const { return 1; }
    virtual void BumpProgramLength();

protected:
    NodeMessage(const NodeMessage&) = default;
    NodeMessage& operator=(const NodeMessage&) = default;

    // Create for a body enclosed depth - 1 bodies deep (the outermost is depth 1).
    static std::unique_ptr<NodeMessage> CreateNested(ByteReader& in, int32_t depth);

    uint8_t mService;
};

// Writes "\nThrow in " source " at " number to the module's standard error stream, then
// throws Exception: the node-message layer's note of where a refusal was raised.
[[noreturn]] void ThrowNoNuvIn(const char* source, int32_t number);
[[noreturn]] void ThrowNoPollIn(const char* source, int32_t number);
[[noreturn]] void ThrowUnderflowIn(const char* source, int32_t number);

// Reads the type byte of an included message; at the end of the input it notes the class's
// number under "nmm_mesg" and throws UnderflowStream.
uint8_t ReadIncludedType(ByteReader& in, int32_t number);

// The included messages that store their type byte (service 1) and their encoded length.
class IncludedMessage : public NodeMessage {
public:
    uint8_t GetType() const override { return mType; }
    int32_t GetEncodedLength() const override { return mEncodedLength; }
    void Write(ByteWriter& out) const override;

protected:
    IncludedMessage(uint8_t type, int32_t encodedLength)
        : NodeMessage(kServiceIncludedMessage), mType(type), mEncodedLength(encodedLength)
    {
    }
    IncludedMessage(const IncludedMessage&) = default;
    // The service and type bytes; number names the class in the note of a missing type byte.
    void ReadServiceAndType(ByteReader& in, int32_t number);

    uint8_t mType;
    int32_t mEncodedLength;
};
