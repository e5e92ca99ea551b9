// ByteWriter: writes packets into a bounded buffer. It either fills a caller's buffer of fixed
// capacity (the host's reply buffer) or grows its own storage up to a limit; a write that does
// not fit writes nothing, marks the writer failed and every later write is ignored, the way a
// failed output stream behaves, so callers check Failed() once at the end.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

class ByteWriter {
public:
    // The most a growing writer holds; far above any packet the host can carry.
    static constexpr size_t kGrowLimit = size_t{1} << 26;

    // A growing writer with its own storage, up to limit bytes.
    explicit ByteWriter(size_t limit = kGrowLimit) : mLimit(limit), mGrows(true) {}
    // A writer over the caller's buffer; the capacity is its size (may be empty).
    explicit ByteWriter(std::span<uint8_t> buffer)
        : mExternal(buffer.data()), mLimit(buffer.size()), mGrows(false)
    {
    }
    ByteWriter(const ByteWriter&) = delete;
    ByteWriter& operator=(const ByteWriter&) = delete;

    bool Failed() const { return mFailed; }
    size_t Size() const { return mSize; }
    size_t Capacity() const { return mLimit; }
    const uint8_t* Data() const { return mGrows ? mOwned.data() : mExternal; }
    std::span<const uint8_t> Bytes() const { return {Data(), mSize}; }

    // Forgets what was written and the failure; a growing writer keeps its storage.
    void Clear()
    {
        mSize = 0;
        mFailed = false;
    }
    // Marks the writer failed without writing, for a packet refused for another reason than
    // the capacity (a payload longer than its length field can give).
    void MarkFailed() { mFailed = true; }
    void Reserve(size_t count)
    {
        if (mGrows && count <= mLimit && count > mOwned.size()) mOwned.resize(count);
    }

    void WriteU8(uint8_t value)
    {
        if (uint8_t* p = Claim(1)) p[0] = value;
    }
    void WriteU16BE(uint16_t value)
    {
        if (uint8_t* p = Claim(2)) {
            p[0] = static_cast<uint8_t>(value >> 8);
            p[1] = static_cast<uint8_t>(value);
        }
    }
    void WriteU16LE(uint16_t value)
    {
        if (uint8_t* p = Claim(2)) {
            p[0] = static_cast<uint8_t>(value);
            p[1] = static_cast<uint8_t>(value >> 8);
        }
    }
    void WriteU32BE(uint32_t value)
    {
        if (uint8_t* p = Claim(4)) {
            p[0] = static_cast<uint8_t>(value >> 24);
            p[1] = static_cast<uint8_t>(value >> 16);
            p[2] = static_cast<uint8_t>(value >> 8);
            p[3] = static_cast<uint8_t>(value);
        }
    }
    void WriteU32LE(uint32_t value)
    {
        if (uint8_t* p = Claim(4)) {
            p[0] = static_cast<uint8_t>(value);
            p[1] = static_cast<uint8_t>(value >> 8);
            p[2] = static_cast<uint8_t>(value >> 16);
            p[3] = static_cast<uint8_t>(value >> 24);
        }
    }
    // Lengths below 0x8000 as two bytes, larger ones as four with bit 31 set.
    void WriteVarLength(uint32_t value)
    {
        if (value < 0x8000)
            WriteU16BE(static_cast<uint16_t>(value));
        else
            WriteU32BE(value | 0x80000000u);
    }
    void WriteBytes(std::span<const uint8_t> bytes)
    {
        if (bytes.empty()) return;
        if (uint8_t* p = Claim(bytes.size())) std::memcpy(p, bytes.data(), bytes.size());
    }

    // The bytes written so far, for patching a field reserved before its value was known.
    std::span<uint8_t> WrittenBytes() { return {mGrows ? mOwned.data() : mExternal, mSize}; }
    // Makes room for count bytes at offset (at most Size()) by moving the bytes after it back;
    // what the new bytes hold is left to the caller. Fails like a write when they do not fit.
    void Insert(size_t offset, size_t count)
    {
        if (offset > mSize) {
            mFailed = true;
            return;
        }
        if (!Claim(count)) return;
        uint8_t* data = mGrows ? mOwned.data() : mExternal;
        std::memmove(data + offset + count, data + offset, mSize - count - offset);
    }

private:
    uint8_t* Claim(size_t count)
    {
        if (mFailed || count > mLimit - mSize) {
            mFailed = true;
            return nullptr;
        }
        if (mGrows && mSize + count > mOwned.size())
            mOwned.resize(std::max(mSize + count, std::min(mLimit, mOwned.size() * 2 + 64)));
        uint8_t* p = (mGrows ? mOwned.data() : mExternal) + mSize;
        mSize += count;
        return p;
    }

    std::vector<uint8_t> mOwned;
    uint8_t* mExternal = nullptr;
    size_t mLimit = 0;
    size_t mSize = 0;
    bool mGrows = false;
    bool mFailed = false;
};
