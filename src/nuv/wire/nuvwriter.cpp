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

void NuvWriter::EmitNibbleSlow(uint32_t n)
{
    if (!Reserve(1)) ThrowNuvError(NuvOutputExhausted);
    EmitNibble(n);
}

void NuvWriter::EmitByteSlow(uint32_t b)
{
    // A failed store leaves the pending state as it was.
    if (!Reserve(1)) ThrowNuvError(NuvOutputExhausted);
    EmitByte(b);
}

void NuvWriter::EmitBytesSlow(uint32_t count, uint64_t value)
{
    for (uint32_t i = count; i > 0; --i) EmitByte(static_cast<uint32_t>(value >> (8 * (i - 1))));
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
    // The length completed a byte, so the body starts on a byte boundary.
    if (HasRoom(static_cast<size_t>(total))) {
        EmitAlignedElements(src, count, width);
        return;
    }
    // Too little room: byte by byte, so a failure stores exactly what fits.
    for (uint32_t i = 0; i < count; ++i, src += width) {
        uint64_t v = LoadElement(src, width);
        for (uint32_t k = width; k > 0; --k) EmitByte(static_cast<uint32_t>(v >> (8 * (k - 1))));
    }
}

namespace {

// A scalar's first byte when it starts on a byte boundary: its key nibble and a one-nibble length.
constexpr uint32_t ScalarHead(int32_t key, uint32_t length)
{
    return (uint32_t{kTypeKeys.rows[key].code} << 4) | length;
}

static_assert(kTypeKeys.rows[UNSIGNED_KEY].width == KeyWidth::Nibble);
static_assert(kTypeKeys.rows[CHAR_KEY].width == KeyWidth::Nibble);
static_assert(kTypeKeys.rows[SIGNED_KEY].width == KeyWidth::Nibble);
static_assert(kTypeKeys.rows[FLOAT_KEY].width == KeyWidth::Nibble);
static_assert(kTypeKeys.rows[FIXED_POINT_KEY].width == KeyWidth::Nibble);

} // namespace

// A scalar is written whole only from a byte boundary (its length must complete the key's
// byte); otherwise, or without room for all of it, it goes field by field, which stores and
// fails exactly as the separate primitives do.
void NuvWriter::EmitIntegerScalar(int32_t key, uint32_t width, uint32_t value)
{
    if (!mHalfPending && HasRoom(width + 1)) {
        Put((uint64_t{ScalarHead(key, width)} << (8 * width)) | value, width + 1);
        return;
    }
    EmitTypeKey(key);
    EmitValueLength(width);
    EmitBigEndian(width, value);
}

void NuvWriter::EmitUnsigned(uint32_t value)
{
    static_assert(kTypeKeys.rows[UNSIGNED_KEY].code == kUnsignedKeyNibble);
    EmitIntegerScalar(UNSIGNED_KEY, UnsignedWidth(value), value);
}

void NuvWriter::EmitChar(uint32_t value)
{
    EmitIntegerScalar(CHAR_KEY, UnsignedWidth(value), value);
}

void NuvWriter::EmitSigned(int32_t value)
{
    const uint32_t w = SignedWidth(value);
    // Only the value's low w bytes go out.
    const auto bits = static_cast<uint32_t>(value) & static_cast<uint32_t>((uint64_t{1} << (8 * w)) - 1);
    EmitIntegerScalar(SIGNED_KEY, w, bits);
}

void NuvWriter::EmitFloat32(float value)
{
    const auto bits = std::bit_cast<uint32_t>(value);
    if (!mHalfPending && HasRoom(5)) {
        Put((uint64_t{ScalarHead(FLOAT_KEY, 4)} << 32) | bits, 5);
        return;
    }
    EmitTypeKey(FLOAT_KEY);
    EmitValueLength(4);
    EmitUInt32(bits);
}

void NuvWriter::EmitFloat64(double value)
{
    const auto bits = std::bit_cast<uint64_t>(value);
    if (!mHalfPending && HasRoom(9)) {
        Put(ScalarHead(FLOAT_KEY, 8), 1);
        Put(bits, 8);
        return;
    }
    EmitTypeKey(FLOAT_KEY);
    EmitValueLength(8);
    EmitBigEndian64(bits);
}

void NuvWriter::EmitFixedPoint(int32_t high, uint32_t low)
{
    const bool lowNegative = (low & 0x80000000u) != 0;
    const bool narrow = (high == 0 && !lowNegative) || (high == -1 && lowNegative);
    const uint32_t length = narrow ? 4 : 8;
    if (!mHalfPending && HasRoom(1 + length)) {
        Put(ScalarHead(FIXED_POINT_KEY, length), 1);
        if (narrow)
            Put(low, 4);
        else
            Put((uint64_t{static_cast<uint32_t>(high)} << 32) | low, 8);
        return;
    }
    EmitTypeKey(FIXED_POINT_KEY);
    EmitValueLength(length);
    if (!narrow) EmitUInt32(static_cast<uint32_t>(high));
    EmitUInt32(low);
}

void NuvWriter::EmitLongHandle(uint32_t handle)
{
    if (handle == 0xFFFFFFFF) ThrowNuvError(NuvWriteBadHandle);
    // FF FF and the four bytes of the handle.
    if (HasRoom(6)) {
        Put((uint64_t{0xFFFF} << 32) | handle, 6);
        return;
    }
    EmitBytesSlow(6, (uint64_t{0xFFFF} << 32) | handle);
}

void NuvWriter::EmitLongMethodWithoutValue(uint32_t method)
{
    // Larger ids would come back as another method, or as a method with an argument.
    if (method == 0 || method > kLastFaithfulMethod) ThrowNuvError(NuvBadMethodId);
    EmitBigEndian(3, 0xFF0000 | method); // FF, then the id in two bytes
}

void NuvWriter::EmitLongMethodWithValue(uint32_t method)
{
    // Method -1 is the one id beyond 7FFE that the reader gives back (as FF 7F FF).
    if (method == 0 || (method > kLastFaithfulMethod && method != kMethodMinusOne))
        ThrowNuvError(NuvBadMethodId);
    EmitBigEndian(3, 0xFF0000 | ((method + 0x8000) & 0xFFFF)); // FF, then id + 8000 in two bytes
}
