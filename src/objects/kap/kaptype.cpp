// KAPType: construction, assignment, and the making, copying and freeing of its payload.
#include "kaptype.h"

#include "kaptypeevent.h"
#include "kaptypeeventlog.h"
#include "kaptypelog.h"
#include "kaptypeschedule.h"

#include <bit>
#include <memory>

// Manages the life of a tagged value whose code decides which payload member is in use.
// MakePayload, CopyPayload and FreePayload switch over the same codes and must agree on them,
// because the payload itself does not record its kind. Copying and assigning go through operator=,
// which gives a void target the source's code and a fresh payload before copying the contents. The
// scalar accessors throw on a wrong code, while the object accessors return null.
KAPType::BadAssignment::BadAssignment() : ZMXmsg("kap value of wrong type") {}

KAPType::KAPType() = default;

KAPType::KAPType(int32_t code)
{
    AllocatePayload(code);
}

// The member initializers have already made this value void, so the assignment can adopt any code
// without a mismatch.
KAPType::KAPType(const KAPType& other)
{
    *this = other;
}

KAPType::~KAPType()
{
    FreePayload();
}

KAPType& KAPType::operator=(const KAPType& other)
{
    // Copying a payload onto itself would first empty the log it copies from.
    if (this == &other) return *this;
    // The codes must match exactly: a kKAPDouble target refuses a kKAPLongDouble source although
    // both hold a double, and a typed target refuses a void source. The throw comes before any
    // change to the target.
    if (mCode != other.mCode) {
        if (mCode != kKAPVoid) throw BadAssignment();
        AllocatePayload(other.mCode);
    }
    mAvailable = other.mAvailable;
    CopyPayload(other);
    return *this;
}

bool KAPType::IsScalarCode() const
{
    switch (mCode) {
    case kKAPUnsignedP:
    case kKAPBool:
    case kKAPUnsigned:
    case kKAPSigned:
    case kKAPFloat: return true;
    default: return false;
    }
}

KAPType::Payload KAPType::MakePayload(int32_t code)
{
    // This sets the scalar member to zero, which is what void, scalar and unknown codes keep.
    Payload payload{0};
    switch (code) {
    case kKAPDouble:
    case kKAPLongDouble: payload.real = new double(0.0); break;
    case kKAPEvent: payload.event = new KAPEvent(); break;
    case kKAPString: payload.text = new ZMString(); break;
    case kKAPArrayLogRecord: payload.arrayLog = new KAPArrayLogRecord(); break;
    case kKAPEventLog: payload.eventLog = new KAPEventLog(); break;
    case kKAPSchedule: payload.schedule = new KAPSchedule(); break;
    case kKAPHandleArray: {
        // The unique_ptr frees the vector if reserve throws; ownership passes to the payload only
        // after that.
        auto handles = std::make_unique<KAPHandleArray>();
        handles->reserve(11);
        payload.handles = handles.release();
        break;
    }
    default: break;
    }
    return payload;
}

// Does not free an earlier payload, so it may only be called while the value owns nothing, as in
// the constructor and for a void target.
void KAPType::AllocatePayload(int32_t code)
{
    mPayload = MakePayload(code);
    mCode = code;
}

// Both sides must already have the same code and their own payload. Heap kinds are assigned object
// to object, never pointer to pointer, since a shared pointer would be deleted twice.
void KAPType::CopyPayload(const KAPType& other)
{
    switch (mCode) {
    case kKAPUnsignedP:
    case kKAPUnsigned:
    case kKAPSigned:
    case kKAPFloat: mPayload.scalar = other.mPayload.scalar; break;
    // A bool lives in the low byte, the part that Bool() tests; the target's upper 24 bits stay as
    // they are.
    case kKAPBool: mPayload.scalar = (mPayload.scalar & ~0xFFu) | (other.mPayload.scalar & 0xFFu); break;
    case kKAPDouble:
    case kKAPLongDouble: *mPayload.real = *other.mPayload.real; break;
    case kKAPEvent: *mPayload.event = *other.mPayload.event; break;
    case kKAPString: *mPayload.text = *other.mPayload.text; break;
    case kKAPArrayLogRecord: *mPayload.arrayLog = *other.mPayload.arrayLog; break;
    case kKAPEventLog: *mPayload.eventLog = *other.mPayload.eventLog; break;
    case kKAPSchedule: *mPayload.schedule = *other.mPayload.schedule; break;
    case kKAPHandleArray: *mPayload.handles = *other.mPayload.handles; break;
    default: break;
    }
}

// A new heap code needs a case here as well as in MakePayload and CopyPayload; the default branch
// would leak it.
void KAPType::FreePayload() noexcept
{
    switch (mCode) {
    case kKAPDouble:
    case kKAPLongDouble: DeleteAndNull(mPayload.real); break;
    case kKAPEvent: DeleteAndNull(mPayload.event); break;
    case kKAPString: DeleteAndNull(mPayload.text); break;
    case kKAPArrayLogRecord: DeleteAndNull(mPayload.arrayLog); break;
    case kKAPEventLog: DeleteAndNull(mPayload.eventLog); break;
    case kKAPSchedule: DeleteAndNull(mPayload.schedule); break;
    case kKAPHandleArray: DeleteAndNull(mPayload.handles); break;
    default: break;
    }
}

// Accepts either of two codes; callers with a single valid code pass it twice.
void KAPType::RequireCode(int32_t first, int32_t second) const
{
    if (mCode != first && mCode != second) throw BadAssignment();
}

uint32_t KAPType::Unsigned() const
{
    RequireCode(kKAPUnsignedP, kKAPUnsigned);
    return mPayload.scalar;
}

void KAPType::SetUnsigned(uint32_t value)
{
    RequireCode(kKAPUnsignedP, kKAPUnsigned);
    mPayload.scalar = value;
}

bool KAPType::Bool() const
{
    RequireCode(kKAPBool, kKAPBool);
    return (mPayload.scalar & 0xFFu) != 0;
}

void KAPType::SetBool(bool value)
{
    RequireCode(kKAPBool, kKAPBool);
    mPayload.scalar = value ? 1u : 0u;
}

int32_t KAPType::Signed() const
{
    RequireCode(kKAPSigned, kKAPSigned);
    return static_cast<int32_t>(mPayload.scalar);
}

void KAPType::SetSigned(int32_t value)
{
    RequireCode(kKAPSigned, kKAPSigned);
    // The signed value is kept as its 32-bit pattern, so -1 is stored as 0xFFFFFFFF and Signed()
    // casts it back to -1.
    mPayload.scalar = static_cast<uint32_t>(value);
}

float KAPType::Float() const
{
    RequireCode(kKAPFloat, kKAPFloat);
    return std::bit_cast<float>(mPayload.scalar);
}

void KAPType::SetFloat(float value)
{
    RequireCode(kKAPFloat, kKAPFloat);
    // Stores the float's bits, not a converted number: 1.0f becomes 0x3F800000. CopyPayload can
    // then copy it like any other scalar.
    mPayload.scalar = std::bit_cast<uint32_t>(value);
}

double KAPType::Double() const
{
    RequireCode(kKAPDouble, kKAPLongDouble);
    return *mPayload.real;
}

void KAPType::SetDouble(double value)
{
    RequireCode(kKAPDouble, kKAPLongDouble);
    *mPayload.real = value;
}

// The value keeps ownership of the object returned by this and the following accessors, so callers
// must not delete it. Assigning to a typed value writes into the same object, so the pointer stays
// valid until the value is destroyed.
KAPEvent* KAPType::Event() { return mCode == kKAPEvent ? mPayload.event : nullptr; }
const KAPEvent* KAPType::Event() const { return mCode == kKAPEvent ? mPayload.event : nullptr; }
ZMString* KAPType::Text() { return mCode == kKAPString ? mPayload.text : nullptr; }
const ZMString* KAPType::Text() const { return mCode == kKAPString ? mPayload.text : nullptr; }
KAPArrayLogRecord* KAPType::ArrayLog() { return mCode == kKAPArrayLogRecord ? mPayload.arrayLog : nullptr; }
const KAPArrayLogRecord* KAPType::ArrayLog() const
{
    return mCode == kKAPArrayLogRecord ? mPayload.arrayLog : nullptr;
}
KAPEventLog* KAPType::EventLog() { return mCode == kKAPEventLog ? mPayload.eventLog : nullptr; }
const KAPEventLog* KAPType::EventLog() const { return mCode == kKAPEventLog ? mPayload.eventLog : nullptr; }
KAPSchedule* KAPType::Schedule() { return mCode == kKAPSchedule ? mPayload.schedule : nullptr; }
const KAPSchedule* KAPType::Schedule() const { return mCode == kKAPSchedule ? mPayload.schedule : nullptr; }
KAPHandleArray* KAPType::Handles() { return mCode == kKAPHandleArray ? mPayload.handles : nullptr; }
const KAPHandleArray* KAPType::Handles() const { return mCode == kKAPHandleArray ? mPayload.handles : nullptr; }
