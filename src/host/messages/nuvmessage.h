// NUV_Message: the program-carrying part of a node message. A request names the actions the
// device takes on a program (create, execute, destroy, echo, replace ...), the program id and
// carries the encoded program; a reply carries the status and the encoded results. Program and
// results are opaque bytes here. Fields appear on the wire only when the actions call for them,
// so the encoded size is recomputed after every change.
#pragma once

#include "bytereader.h"
#include "bytewriter.h"

#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

// Bits of the actions word.
enum NUV_Actions : uint16_t {
    kNuvRequest = 0x01, // clear: reply
    kNuvCreate = 0x02,
    kNuvExecute = 0x04,
    kNuvDestroy = 0x08,
    kNuvEcho = 0x10,
    kNuvReplace = 0x20,
    kNuvDestroyAllMine = 0x40,
};

// The status byte of a reply (also the status of a SystemResponse body).
enum NUV_Status : uint8_t {
    kNuvGood = 0,
    kNuvBadProgram = 1,
    kNuvTimeout = 2,
    kNuvInvalidPId = 3,
    kNuvSiteNotResponding = 4,
    kNuvSiteNotConnected = 5,
    kNuvDeviceDisabled = 6,
    kNuvNack = 7,
};

// Writes the status's name, or "Unknown(" value ")" for a value outside the table.
void DumpNuvStatus(std::ostream& out, uint8_t status);

class NUV_Message {
public:
    // Every field 0, no bytes: a reply of 5 bytes.
    NUV_Message() = default;
    virtual ~NUV_Message() = default;
    NUV_Message(const NUV_Message&) = default;
    NUV_Message& operator=(const NUV_Message&) = default;
    NUV_Message(NUV_Message&&) noexcept = default;
    NUV_Message& operator=(NUV_Message&&) noexcept = default;

    // Replaces every field by the message read from in; UnderflowStream when the input ends
    // before a field, or before the program and result bytes its lengths announce (checked
    // before anything is allocated).
    virtual void Read(ByteReader& in);
    virtual void Write(ByteWriter& out) const;
    virtual void Dump(std::ostream& out, bool withBytes) const;

    int32_t EncodedSize() const { return mEncodedSize; }

    uint16_t Actions() const { return mActions; }
    uint8_t Status() const { return mStatus; }
    uint16_t PID() const { return mPid; }
    uint8_t Frequency() const { return mFrequency; }
    uint8_t Priority() const { return mPriority; }
    uint32_t ProgramLength() const { return mProgramLength; }
    uint32_t ResultLength() const { return mResultLength; }
    std::span<const uint8_t> ProgramBytes() const { return mProgram; }
    std::span<const uint8_t> ResultBytes() const { return mResult; }

    void SetActions(uint16_t actions);
    void SetStatus(uint8_t status);
    void SetPID(uint16_t pid);
    void SetFrequency(uint8_t frequency);
    void SetPriority(uint8_t priority);
    // Stores a copy of the bytes as the program (or the results); an empty span drops them.
    void SetProgramBytes(std::span<const uint8_t> bytes);
    void SetResultBytes(std::span<const uint8_t> bytes);
    void ClearProgramAndResult();
    // Adds 10 to the program length field without adding bytes (no caller of the system).
    void BumpProgramLength();

    // Execute only -> create, execute and destroy (to 14), or back (to 4), keeping the request
    // and echo bits: 1. Any other combination changes nothing: -1.
    int32_t ConvertActions(uint16_t to);

private:
    bool IsRequest() const { return (mActions & kNuvRequest) != 0; }
    bool HasSchedule() const { return (mActions & (kNuvCreate | kNuvReplace)) != 0; }
    bool HasProgram() const { return (mActions & (kNuvRequest | kNuvEcho)) != 0; }
    bool HasResult() const { return !IsRequest() && (mActions & kNuvExecute) != 0; }
    void ComputeSize();

    int32_t mEncodedSize = 5;
    uint16_t mActions = 0;
    uint8_t mStatus = 0;
    uint16_t mPid = 0;
    uint8_t mFrequency = 0;
    uint8_t mPriority = 0;
    uint32_t mProgramLength = 0;
    uint32_t mResultLength = 0;
    std::vector<uint8_t> mProgram;
    std::vector<uint8_t> mResult;
};
