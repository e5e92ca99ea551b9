// KAPType: the structured value a register may carry from the tree text. A small tagged union
// of a type code, an available flag and a payload that is either a 32-bit scalar kept in place
// or an owned heap object (double, event, string, log, event log, schedule, handle list).
//
// Unlike the NUV values a KAPType is an ordinary heap object and owns its payload; copies never
// share one. A void value (code 0) takes the code of the first value assigned to it; a typed
// value accepts only values of its own code and throws BadAssignment for any other.
#pragma once

#include "completeobjecthandle.h"
#include "zmstring.h"
#include "zmxmsg.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

// One bit per type. Codes 1 and 4 hold the same unsigned scalar and differ only in their tree
// text mark ("(p)" and "(u)"); 32 and 64 both hold a 64-bit double ("(d)" and "(l)").
enum KAPTypeCode : int32_t {
    kKAPVoid = 0,
    kKAPUnsignedP = 1,
    kKAPBool = 2,
    kKAPUnsigned = 4,
    kKAPSigned = 8,
    kKAPFloat = 16,
    kKAPDouble = 32,
    kKAPLongDouble = 64,
    kKAPEvent = 128,
    kKAPString = 256,
    kKAPArrayLogRecord = 512,
    kKAPEventLog = 1024,
    kKAPSchedule = 2048,
    kKAPHandleArray = 4096,
};

struct KAPEvent;
class KAPArrayLogRecord;
class KAPEventLog;
class KAPSchedule;

using KAPHandleArray = std::vector<CompleteObjectHandle>;

class KAPType {
public:
    // Assigning a value of another code to a typed value: "kap value of wrong type".
    class BadAssignment : public ZMXmsg {
    public:
        BadAssignment();
    };

    // Void and not available.
    KAPType();
    // The given code, not available, with that code's default payload. A code that is not one
    // of KAPTypeCode is kept but has no payload.
    explicit KAPType(int32_t code);
    // Void, then assignment from the source: the copy has the source's code, flag and a deep
    // copy of its payload.
    KAPType(const KAPType& other);
    ~KAPType();

    // A void target takes the source's code; a typed target whose code differs throws
    // BadAssignment and stays as it was. Then the flag and the payload are copied.
    KAPType& operator=(const KAPType& other);

    int32_t Code() const { return mCode; }
    bool IsAvailable() const { return mAvailable != 0; }
    void SetAvailable(bool available) { mAvailable = available ? 1 : 0; }

    // Scalar payloads. Each accessor accepts only its codes (Unsigned: 1 and 4; Bool: 2;
    // Signed: 8; Float: 16; Double: 32 and 64) and throws BadAssignment otherwise.
    uint32_t Unsigned() const;
    void SetUnsigned(uint32_t value);
    bool Bool() const;
    void SetBool(bool value);
    int32_t Signed() const;
    void SetSigned(int32_t value);
    float Float() const;
    void SetFloat(float value);
    double Double() const;
    void SetDouble(double value);

    // Owned payloads: the object when the value has that code, otherwise null.
    KAPEvent* Event();
    const KAPEvent* Event() const;
    ZMString* Text();
    const ZMString* Text() const;
    KAPArrayLogRecord* ArrayLog();
    const KAPArrayLogRecord* ArrayLog() const;
    KAPEventLog* EventLog();
    const KAPEventLog* EventLog() const;
    KAPSchedule* Schedule();
    const KAPSchedule* Schedule() const;
    KAPHandleArray* Handles();
    const KAPHandleArray* Handles() const;

    // The value's tree text, each line indented by tabs TABs (see kaptypeprint.cpp for the
    // layout and the number bases the writer leaves on the stream).
    void PrintDat(uint32_t tabs, std::ostream& out) const;

private:
    // Only the member that belongs to mCode is ever read.
    union Payload {
        uint32_t scalar;
        double* real;
        KAPEvent* event;
        ZMString* text;
        KAPArrayLogRecord* arrayLog;
        KAPEventLog* eventLog;
        KAPSchedule* schedule;
        KAPHandleArray* handles;
    };

    // The default payload of a code (a zero scalar for scalar and unknown codes).
    static Payload MakePayload(int32_t code);
    // Makes the default payload of code and then takes the code, so that a failed allocation
    // leaves the value as it was.
    void AllocatePayload(int32_t code);
    // Copies the payload of a source with the same code into this value's own payload.
    void CopyPayload(const KAPType& other);
    // Destroys what AllocatePayload made for the current code.
    void FreePayload() noexcept;

    bool IsScalarCode() const;
    void RequireCode(int32_t first, int32_t second) const;
    void PrintSimpleForm(uint32_t tabs, std::ostream& out) const;

    int32_t mCode = kKAPVoid;
    uint32_t mAvailable = 0;
    Payload mPayload{0};
};

// Destroys and frees a heap value with its payload.
inline void DeleteVariant(KAPType* value) { delete value; }

// One TAB per level.
void PrintDatIndent(uint32_t tabs, std::ostream& out);
