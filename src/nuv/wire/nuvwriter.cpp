// NuvWriter: nibble and byte emission, the key tables and the framing primitives.
#include "nuvwriter.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

enum class KeyWidth : uint8_t { None, Nibble, Byte, TwoBytes, Code12 };

struct KeyRow {
    int32_t id;
    uint16_t code;
    KeyWidth width;
};

constexpr KeyRow kNuvTypeKeyTable[] = {
    {CHAR_KEY, 0x1, KeyWidth::Nibble},
    {COMPLEX_KEY, 0x2, KeyWidth::Nibble},
    {FLOAT_KEY, 0x3, KeyWidth::Nibble},
    {SIGNED_KEY, 0x4, KeyWidth::Nibble},
    {FIXED_POINT_KEY, 0x5, KeyWidth::Nibble},
    {UNSIGNED_KEY, 0x6, KeyWidth::Nibble},
    {STRUCTURE_KEY, 0x7, KeyWidth::Nibble},
    {STRUCTURE_ARRAY_KEY, 0x8, KeyWidth::Nibble},
    {BOOLEAN_FALSE_KEY, 0xF1, KeyWidth::Byte},
    {BOOLEAN_TRUE_KEY, 0xF2, KeyWidth::Byte},
    {END_STRUCT, 0xF3, KeyWidth::Byte},
    {PROGRAM_KEY, 0xF6, KeyWidth::Byte},
    {VOID_KEY, 0xF8, KeyWidth::Byte},
    {END_STRUCTURE_ARRAY, 0xF9, KeyWidth::Byte},
    {CHAR_ARRAY_KEY, 0xFA, KeyWidth::Byte},
    {BOOLEAN_ARRAY_KEY, 0xFB, KeyWidth::Byte},
    {FLOAT_ARRAY_KEY, 0xFC, KeyWidth::Byte},
    {SIGNED_ARRAY_KEY, 0xFD, KeyWidth::Byte},
    {UNSIGNED_ARRAY_KEY, 0xFE, KeyWidth::Byte},
    {COMPLEX_ARRAY_KEY, 0xFF00, KeyWidth::TwoBytes},
    {FIXED_POINT_ARRAY_KEY, 0xFF01, KeyWidth::TwoBytes},
    {DELTA_KEY, 0xFF02, KeyWidth::TwoBytes},
};

constexpr KeyRow kNuvStructureKeyTable[] = {
    {LOG_RECORD_KEY, 0, KeyWidth::Nibble},
    {ALARM_KEY, 1, KeyWidth::Nibble},
    {EVENT_KEY, 2, KeyWidth::Nibble},
    {EXTENDED_HANDLE_KEY, 3, KeyWidth::Nibble},
    {RANGE_KEY, 4, KeyWidth::Nibble},
    {LIST_KEY, 5, KeyWidth::Nibble},
    {RESERVED1, 6, KeyWidth::Nibble},
    {EXCEPTION_KEY, 7, KeyWidth::Nibble},
    {WAVEFORM_KEY, 8, KeyWidth::Nibble},
    {METHOD_SECURITY_KEY, 9, KeyWidth::Nibble},
    {DATE_KEY, 10, KeyWidth::Nibble},
    {CALENDAR_KEY, 11, KeyWidth::Nibble},
    {PROFILE_KEY, 12, KeyWidth::Nibble},
    {STRING_ARRAY_KEY, 0xF05, KeyWidth::Code12},
    {UNSIGNED_ARRAY_ARRAY_KEY, 0xF06, KeyWidth::Code12},
};

constexpr int32_t kLastTokenId = PROFILE_KEY;

// Rows by id, so a key costs one indexed load; ids without a row hold width None.
struct KeyIndex {
    KeyRow rows[kLastTokenId + 1];
};

template <size_t N>
constexpr KeyIndex IndexKeys(const KeyRow (&table)[N])
{
    KeyIndex index{};
    for (KeyRow& row : index.rows) row = {-1, 0, KeyWidth::None};
    for (const KeyRow& row : table) index.rows[row.id] = row;
    return index;
}

constexpr KeyIndex kTypeKeys = IndexKeys(kNuvTypeKeyTable);
constexpr KeyIndex kStructureKeys = IndexKeys(kNuvStructureKeyTable);

const KeyRow& FindKey(const KeyIndex& index, int32_t id)
{
    if (id < 0 || id > kLastTokenId || index.rows[id].width == KeyWidth::None) ThrowNuvError(NuvUnknownKeyId);
    return index.rows[id];
}

constexpr uint32_t kLastFaithfulMethod = 0x7FFE;
constexpr uint32_t kMethodMinusOne = 0xFFFFFFFF;

// Minimal width of an unsigned 32-bit value: 0 for zero, else its significant bytes.
uint32_t UnsignedWidth(uint32_t value)
{
    if (value >= 0x1000000) return 4;
    if (value & 0xFF0000) return 3;
    if (value & 0xFF00) return 2;
    return value ? 1 : 0;
}

// Minimal two's-complement width of a signed 32-bit value (1 to 4; zero takes one byte).
uint32_t SignedWidth(int32_t value)
{
    if (value >= -0x80 && value <= 0x7F) return 1;
    if (value >= -0x8000 && value <= 0x7FFF) return 2;
    if (value >= -0x800000 && value <= 0x7FFFFF) return 3;
    return 4;
}

uint64_t LoadElement(const uint8_t* p, uint32_t width)
{
    switch (width) {
    case 1: return *p;
    case 2: { uint16_t v; std::memcpy(&v, p, 2); return v; }
    case 4: { uint32_t v; std::memcpy(&v, p, 4); return v; }
    default: { uint64_t v; std::memcpy(&v, p, 8); return v; }
    }
}

} // namespace

NuvWriter::NuvWriter(size_t growLimit) : mGrowLimit(growLimit)
{
    mOwned.resize(std::min<size_t>(256, growLimit));
    mStart = mOwned.data();
    mCap = mOwned.size();
}

NuvWriter::NuvWriter(uint8_t* start, size_t size)
    : mStart(start), mCap(start ? size : 0), mBounded(true)
{
}

bool NuvWriter::Reserve(size_t n)
{
    if (mCap - mPos >= n) return true;
    if (mBounded || n > mGrowLimit - mPos) return false;
    size_t wanted = std::max(mPos + n, std::min(mGrowLimit, std::max<size_t>(mCap * 2, 256)));
    mOwned.resize(wanted);
    mStart = mOwned.data();
    mCap = mOwned.size();
    return true;
}

void NuvWriter::StoreSlow(uint8_t b)
{
    if (!Reserve(1)) ThrowNuvError(NuvOutputExhausted);
    mStart[mPos++] = b;
}

inline void NuvWriter::Store(uint8_t b)
{
    if (mPos < mCap)
        mStart[mPos++] = b;
    else
        StoreSlow(b);
}

void NuvWriter::EmitNibble(uint32_t n)
{
    n &= 0xF;
    if (mHalfPending) {
        Store(static_cast<uint8_t>(mPending | n));
        mHalfPending = false;
    } else {
        mPending = static_cast<uint8_t>(n << 4);
        mHalfPending = true;
    }
}

void NuvWriter::EmitByte(uint32_t b)
{
    b &= 0xFF;
    if (mHalfPending) {
        // The pending nibble and the byte's high half form one stored byte; the low half
        // stays pending, so a failed store leaves the pending state as it was.
        Store(static_cast<uint8_t>(mPending | (b >> 4)));
        mPending = static_cast<uint8_t>(b << 4);
    } else {
        Store(static_cast<uint8_t>(b));
    }
}

void NuvWriter::EmitBigEndian(uint32_t count, uint32_t value)
{
    for (uint32_t i = std::min<uint32_t>(count, 4); i > 0; --i)
        EmitByte(value >> (8 * (i - 1)));
}

void NuvWriter::EmitBigEndian64(uint64_t value)
{
    EmitUInt32(static_cast<uint32_t>(value >> 32));
    EmitUInt32(static_cast<uint32_t>(value));
}

void NuvWriter::EmitReversedBytes(uint32_t count, const void* address)
{
    const auto* bytes = static_cast<const uint8_t*>(address);
    for (uint32_t i = count; i > 0; --i) EmitByte(bytes[i - 1]);
}

void NuvWriter::EmitCode12(uint32_t code)
{
    EmitNibble(code >> 8);
    EmitByte(code);
}

void NuvWriter::EmitTypeKey(int32_t id)
{
    const KeyRow& row = FindKey(kTypeKeys, id);
    switch (row.width) {
    case KeyWidth::Nibble: EmitNibble(row.code); break;
    case KeyWidth::Byte: EmitByte(row.code); break;
    default: EmitCode16(row.code); break;
    }
}

void NuvWriter::EmitStructureKey(int32_t id)
{
    const KeyRow& row = FindKey(kStructureKeys, id);
    if (row.width == KeyWidth::Nibble)
        EmitNibble(row.code);
    else
        EmitCode12(row.code);
}

void NuvWriter::EmitValueLength(uint32_t length)
{
    if (!mHalfPending) ThrowNuvError(NuvLengthNotPending);
    if (length <= 12) {
        EmitNibble(length);
    } else if (length <= 255) {
        EmitNibble(13);
        EmitByte(length);
    } else {
        EmitNibble(14);
        EmitUInt32(length);
    }
}

void NuvWriter::EmitArraySize(uint32_t count)
{
    if (count == 0xFFFFFFFF) ThrowNuvError(NuvBadArraySize);
    if (count <= 13) {
        EmitNibble(count);
    } else if (count <= 255) {
        EmitNibble(14);
        EmitByte(count);
    } else {
        EmitNibble(15);
        EmitUInt32(count);
    }
}

namespace {

// Big-endian copy of count elements of one width, a loop the compiler turns into byte swaps.
template <class U>
void CopyBigEndian(uint8_t* out, const uint8_t* src, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i, src += sizeof(U), out += sizeof(U)) {
        U v;
        std::memcpy(&v, src, sizeof(U));
        for (size_t k = 0; k < sizeof(U); ++k) out[k] = static_cast<uint8_t>(v >> (8 * (sizeof(U) - 1 - k)));
    }
}

} // namespace

void NuvWriter::EmitAlignedElements(const uint8_t* src, uint32_t count, uint32_t width)
{
    uint8_t* out = mStart + mPos;
    switch (width) {
    case 1: std::memcpy(out, src, count); break;
    case 2: CopyBigEndian<uint16_t>(out, src, count); break;
    case 4: CopyBigEndian<uint32_t>(out, src, count); break;
    default: CopyBigEndian<uint64_t>(out, src, count); break;
    }
    mPos += size_t{count} * width;
}

void NuvWriter::EmitArrayElements(const void* elements, uint32_t count, uint32_t width)
{
    if (width != 1 && width != 2 && width != 4 && width != 8) ThrowNuvError(NuvBadArraySize);
    const uint64_t total = uint64_t{count} * width;
    // A body the length field cannot describe could never fit any output area.
    if (total > 0xFFFFFFFFu) ThrowNuvError(NuvOutputExhausted);
    EmitValueLength(static_cast<uint32_t>(total));
    const auto* src = static_cast<const uint8_t*>(elements);
    if (count == 0) return;
    if (!mHalfPending && Reserve(static_cast<size_t>(total))) {
        EmitAlignedElements(src, count, width);
        return;
    }
    // Misaligned, or too little room: byte by byte, so a failure stores exactly what fits.
    for (uint32_t i = 0; i < count; ++i, src += width) {
        uint64_t v = LoadElement(src, width);
        for (uint32_t k = width; k > 0; --k) EmitByte(static_cast<uint32_t>(v >> (8 * (k - 1))));
    }
}

void NuvWriter::EmitUnsigned(uint32_t value)
{
    EmitTypeKey(UNSIGNED_KEY);
    const uint32_t w = UnsignedWidth(value);
    EmitValueLength(w);
    EmitBigEndian(w, value);
}

void NuvWriter::EmitChar(uint32_t value)
{
    EmitTypeKey(CHAR_KEY);
    const uint32_t w = UnsignedWidth(value);
    EmitValueLength(w);
    EmitBigEndian(w, value);
}

void NuvWriter::EmitSigned(int32_t value)
{
    EmitTypeKey(SIGNED_KEY);
    const uint32_t w = SignedWidth(value);
    EmitValueLength(w);
    EmitBigEndian(w, static_cast<uint32_t>(value));
}

void NuvWriter::EmitFloat32(float value)
{
    EmitTypeKey(FLOAT_KEY);
    EmitValueLength(4);
    EmitUInt32(std::bit_cast<uint32_t>(value));
}

void NuvWriter::EmitFloat64(double value)
{
    EmitTypeKey(FLOAT_KEY);
    EmitValueLength(8);
    EmitBigEndian64(std::bit_cast<uint64_t>(value));
}

void NuvWriter::EmitFixedPoint(int32_t high, uint32_t low)
{
    EmitTypeKey(FIXED_POINT_KEY);
    const bool lowNegative = (low & 0x80000000u) != 0;
    if ((high == 0 && !lowNegative) || (high == -1 && lowNegative)) {
        EmitValueLength(4);
        EmitUInt32(low);
    } else {
        EmitValueLength(8);
        EmitUInt32(static_cast<uint32_t>(high));
        EmitUInt32(low);
    }
}

void NuvWriter::EmitHandle(uint32_t handle)
{
    if (handle == 0xFFFFFFFF) ThrowNuvError(NuvWriteBadHandle);
    if (handle <= 0xFFFE) {
        EmitCode16(handle);
    } else {
        EmitCode16(0xFFFF);
        EmitUInt32(handle);
    }
}

void NuvWriter::EmitMethodWithoutValue(uint32_t method)
{
    // Larger ids would come back as another method, or as a method with an argument.
    if (method == 0 || method > kLastFaithfulMethod) ThrowNuvError(NuvBadMethodId);
    if (method <= 126) {
        EmitByte(method);
    } else {
        EmitByte(0xFF);
        EmitCode16(method);
    }
}

void NuvWriter::EmitMethodWithValue(uint32_t method)
{
    // Method -1 is the one id beyond 7FFE that the reader gives back (as FF 7F FF).
    if (method == 0 || (method > kLastFaithfulMethod && method != kMethodMinusOne))
        ThrowNuvError(NuvBadMethodId);
    if (method <= 126) {
        EmitByte(method + 128);
    } else {
        EmitByte(0xFF);
        EmitCode16(method + 0x8000);
    }
}
