// NuvWriter: the output cursor of the NUV wire form and the primitives with which every value
// class's Encode writes itself.
//
// The wire form is a stream of 4-bit nibbles packed high nibble first; any field may start in
// the middle of a byte. Multi-byte integers and floating-point values are big-endian.
// A pending high nibble is not stored until the next nibble completes its byte.
//
// Two output modes:
// - bounded: over a caller's area [start, start + size); a store at the end fails with
//   NuvOutputExhausted and nothing is written at or past the end;
// - growing: the writer owns its buffer and enlarges it as needed, up to a limit (then
//   NuvOutputExhausted as well).
// Every failure throws a NuvError with its NUVErrors code at once (see nuverror.h); bytes
// already stored stay and the cursor is not rewound.
//
// Each primitive checks the room for its whole field once and then stores whole words. Only
// when the field does not fit does it go byte by byte, so that a failure stores exactly the
// bytes that fit, as if every byte had been stored on its own.
#pragma once

#include "nuvcodes.h"
#include "nuverror.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class NuvWriter {
public:
    static constexpr size_t kDefaultGrowLimit = size_t{256} * 1024 * 1024;

    // Growing mode, up to growLimit bytes.
    explicit NuvWriter(size_t growLimit = kDefaultGrowLimit);
    // Bounded mode over the caller's area of size bytes (the caller keeps ownership).
    NuvWriter(uint8_t* start, size_t size);

    NuvWriter(const NuvWriter&) = delete;
    NuvWriter& operator=(const NuvWriter&) = delete;

    // --- State -------------------------------------------------------------------------
    const uint8_t* Start() const { return mStart; }
    // Bytes stored so far (cursor minus start); a pending half byte is not counted.
    size_t Size() const { return mPos; }
    bool HalfPending() const { return mHalfPending; }
    // The pending nibble, already in the upper half; meaningful only while HalfPending().
    uint8_t PendingNibble() const { return mPending; }
    bool Bounded() const { return mBounded; }
    // A copy of the stored bytes.
    std::vector<uint8_t> Bytes() const { return std::vector<uint8_t>(mStart, mStart + mPos); }

    // --- Raw nibbles and bytes -----------------------------------------------------------
    // One nibble: the low 4 bits of n.
    void EmitNibble(uint32_t n)
    {
        if (!mHalfPending) {
            mPending = static_cast<uint8_t>(n << 4);
            mHalfPending = true;
        } else if (mPos < mCap) {
            mStart[mPos++] = static_cast<uint8_t>(mPending | (n & 0xF));
            mHalfPending = false;
        } else {
            EmitNibbleSlow(n);
        }
    }
    // One byte (low 8 bits of b); split over two bytes when a half byte is pending.
    void EmitByte(uint32_t b)
    {
        if (mPos >= mCap) {
            EmitByteSlow(b);
        } else if (!mHalfPending) {
            mStart[mPos++] = static_cast<uint8_t>(b);
        } else {
            // The pending nibble and the byte's high half form one stored byte; the low half
            // stays pending.
            mStart[mPos++] = static_cast<uint8_t>(mPending | ((b & 0xFF) >> 4));
            mPending = static_cast<uint8_t>(b << 4);
        }
    }
    // The low count bytes (0 to 4) of value, most significant first.
    void EmitBigEndian(uint32_t count, uint32_t value)
    {
        if (count > 4) count = 4;
        if (count == 0) return;
        if (HasRoom(count))
            Put(value, count);
        else
            EmitBytesSlow(count, value);
    }
    // All 8 bytes of value, most significant first.
    void EmitBigEndian64(uint64_t value)
    {
        if (HasRoom(8))
            Put(value, 8);
        else
            EmitBytesSlow(8, value);
    }
    // count bytes of an object in memory from its last byte to its first. Prefer the typed
    // primitives below, which do not depend on the host's byte order.
    void EmitReversedBytes(uint32_t count, const void* address);
    void EmitUInt32(uint32_t value) { EmitBigEndian(4, value); }
    // The nibble (code >> 8) & 0xF, then the byte code & 0xFF.
    void EmitCode12(uint32_t code);
    // Two bytes of code, high first.
    void EmitCode16(uint32_t code) { EmitBigEndian(2, code); }

    // --- Keys and framing ---------------------------------------------------------------
    // The wire code of a type key id (NuvTypeKeyTable); NuvUnknownKeyId for ids without one.
    void EmitTypeKey(int32_t id);
    // The wire code of a structure key id (NuvStructureKeyTable); NuvUnknownKeyId likewise.
    void EmitStructureKey(int32_t id);
    // Value length: must complete a byte (NuvLengthNotPending otherwise). 0..12 one nibble,
    // 13..255 nibble D + 1 byte, larger nibble E + 4 bytes.
    void EmitValueLength(uint32_t length);
    // Array count: 0..13 one nibble, ..255 nibble E + 1 byte, ..FFFFFFFE nibble F + 4 bytes;
    // FFFFFFFF is NuvBadArraySize.
    void EmitArraySize(uint32_t count);
    // Value length count * width, then each element big-endian in width bytes (1, 2, 4 or 8).
    // elements points at count native-order elements of that width (any alignment).
    void EmitArrayElements(const void* elements, uint32_t count, uint32_t width);

    // --- Whole scalars (key, minimal length, payload) -------------------------------------
    void EmitUnsigned(uint32_t value);
    void EmitChar(uint32_t value);
    void EmitSigned(int32_t value);
    // FLOAT_KEY, length 4 and the single-precision bits.
    void EmitFloat32(float value);
    // FLOAT_KEY, length 8 and the double-precision bits.
    void EmitFloat64(double value);
    // FIXED_POINT_KEY and the 4-byte form when the 64-bit value fits a signed 32-bit number,
    // else the 8-byte form (high word, then low word).
    void EmitFixedPoint(int32_t high, uint32_t low);

    // --- Statements -----------------------------------------------------------------------
    // 2 bytes up to FFFE; FF FF + 4 bytes up to FFFFFFFE; FFFFFFFF is NuvWriteBadHandle.
    void EmitHandle(uint32_t handle)
    {
        if (handle <= 0xFFFE)
            EmitBigEndian(2, handle);
        else
            EmitLongHandle(handle);
    }
    // A statement's head: EmitHandle(handle), then EmitMethodWithValue(method) or
    // EmitMethodWithoutValue(method), with the same bytes and refusals.
    void EmitHandleAndMethod(uint32_t handle, uint32_t method, bool withValue)
    {
        if (handle <= 0xFFFE && method - 1 < kLastOneByteMethod && HasRoom(3)) {
            Put((handle << 8) | (withValue ? method + 128 : method), 3);
            return;
        }
        EmitHandle(handle);
        if (withValue)
            EmitMethodWithValue(method);
        else
            EmitMethodWithoutValue(method);
    }
    // Method ids the reader gives back as they were: 1..7FFE, and with an argument also
    // FFFFFFFF (method -1). Anything else is NuvBadMethodId, nothing written.
    void EmitMethodWithValue(uint32_t method)
    {
        if (method - 1 < kLastOneByteMethod)
            EmitByte(method + 128);
        else
            EmitLongMethodWithValue(method);
    }
    void EmitMethodWithoutValue(uint32_t method)
    {
        if (method - 1 < kLastOneByteMethod)
            EmitByte(method);
        else
            EmitLongMethodWithoutValue(method);
    }

private:
    friend class NuvWriterRun;

    // The paths taken when the next store finds no room: grow, or fail.
    void EmitNibbleSlow(uint32_t n);
    void EmitByteSlow(uint32_t b);
    // The low count bytes (up to 8) of value one by one, so a failure stores what fits.
    void EmitBytesSlow(uint32_t count, uint64_t value);
    void EmitLongHandle(uint32_t handle);
    // Method ids 1 to 126 take one byte; these write (or refuse) every other id.
    static constexpr uint32_t kLastOneByteMethod = 126;
    // The largest id that goes as it is; beyond it only method -1, and only with a value.
    static constexpr uint32_t kLastFaithfulMethod = 0x7FFE;
    static constexpr uint32_t kMethodMinusOne = 0xFFFFFFFF;
    // The wire code of UNSIGNED_KEY, one nibble.
    static constexpr uint32_t kUnsignedKeyNibble = 0x6;
    void EmitLongMethodWithValue(uint32_t method);
    void EmitLongMethodWithoutValue(uint32_t method);
    // The key nibble of an integer scalar, its length width (0 to 4) and the low width bytes
    // of value.
    void EmitIntegerScalar(int32_t key, uint32_t width, uint32_t value);
    // Room for n more bytes at the cursor, growing the buffer when that is allowed.
    bool HasRoom(size_t n) { return mCap - mPos >= n || Reserve(n); }
    // Makes room for n more bytes; false when the area cannot hold them.
    bool Reserve(size_t n);
    // Stores the low n bytes (1 to 8) of value, most significant first, behind a pending
    // nibble if there is one (whose place the value's last nibble then takes). The caller
    // has made room for n bytes.
    void Put(uint64_t value, uint32_t n)
    {
        if (n < 8) value &= (uint64_t{1} << (8 * n)) - 1;
        if (mHalfPending) {
            const auto low = static_cast<uint8_t>(value << 4);
            value = (uint64_t{mPending} << (8 * n - 8)) | (value >> 4);
            mPending = low;
        }
        StoreBigEndian(mStart + mPos, value, n);
        mPos += n;
    }
    // The low n bytes (1 to 8) of value at out, most significant first.
    static void StoreBigEndian(uint8_t* out, uint64_t value, uint32_t n)
    {
        switch (n) {
        case 1: out[0] = static_cast<uint8_t>(value); break;
        case 2: Store16(out, value); break;
        case 3: out[0] = static_cast<uint8_t>(value >> 16); Store16(out + 1, value); break;
        case 4: Store32(out, value); break;
        case 5: out[0] = static_cast<uint8_t>(value >> 32); Store32(out + 1, value); break;
        case 6: Store16(out, value >> 32); Store32(out + 2, value); break;
        case 7:
            out[0] = static_cast<uint8_t>(value >> 48);
            Store16(out + 1, value >> 32);
            Store32(out + 3, value);
            break;
        default: Store64(out, value); break;
        }
    }
    static void Store16(uint8_t* out, uint64_t value) { StoreWord(out, static_cast<uint16_t>(value)); }
    static void Store32(uint8_t* out, uint64_t value) { StoreWord(out, static_cast<uint32_t>(value)); }
    static void Store64(uint8_t* out, uint64_t value) { StoreWord(out, value); }
    template <class U>
    static void StoreWord(uint8_t* out, U value)
    {
        if constexpr (std::endian::native == std::endian::little) value = ByteSwap(value);
        std::memcpy(out, &value, sizeof value);
    }
    template <class U>
    static U ByteSwap(U value)
    {
        if constexpr (sizeof(U) == 2)
            return __builtin_bswap16(value);
        else if constexpr (sizeof(U) == 4)
            return __builtin_bswap32(value);
        else
            return __builtin_bswap64(value);
    }
    void EmitAlignedElements(const uint8_t* src, uint32_t count, uint32_t width);

    uint8_t* mStart = nullptr;
    size_t mPos = 0;   // cursor, as an offset from mStart
    size_t mCap = 0;   // end, as an offset from mStart
    bool mBounded = false;
    size_t mGrowLimit = 0;
    std::vector<uint8_t> mOwned;
    uint8_t mPending = 0;
    bool mHalfPending = false;
};
