// NuvWriterRun: a view over a NuvWriter that holds its cursor in locals across a run of small
// whole-byte fields (a program's statements), so the cursor is not stored back and loaded
// again around every field.
//
// A Try* primitive stores its whole field and returns true, or stores nothing and returns
// false when the field does not fit the room already there, a nibble is pending, or the field
// needs one of the writer's refusals. The caller then calls Commit(), writes that field
// through the writer itself (which grows, stores the part that fits, or throws, as always) and
// calls Reload(). While a run is open nobody else uses the writer; Commit() hands the cursor
// back before anything else does.
#pragma once

#include "nuvwriter.h"

class NuvWriterRun {
public:
    explicit NuvWriterRun(NuvWriter& writer) : mWriter(writer) { Reload(); }
    NuvWriterRun(const NuvWriterRun&) = delete;
    NuvWriterRun& operator=(const NuvWriterRun&) = delete;

    NuvWriter& Writer() const { return mWriter; }

    // Hands the cursor back to the writer.
    void Commit() const { mWriter.mPos = static_cast<size_t>(mOut - mWriter.mStart); }
    // Takes the cursor up again after the writer has been used. With a nibble pending the run
    // has no room at all, so every field goes through the writer.
    void Reload()
    {
        mOut = mWriter.mStart + mWriter.mPos;
        mEnd = mWriter.mHalfPending ? mOut : mWriter.mStart + mWriter.mCap;
    }

    // NuvWriter::EmitHandleAndMethod's bytes for a handle up to FFFE and a method id the
    // writer takes as it is.
    bool TryHandleAndMethod(uint32_t handle, uint32_t method, bool withValue)
    {
        if (handle > 0xFFFE) return false;
        if (method - 1 < NuvWriter::kLastOneByteMethod) {
            if (Room() < 3) return false;
            NuvWriter::StoreBigEndian(mOut, (handle << 8) | (withValue ? method + 128 : method), 3);
            mOut += 3;
            return true;
        }
        uint32_t code = method;
        if (method == 0) return false;
        if (withValue) {
            if (method > NuvWriter::kLastFaithfulMethod && method != NuvWriter::kMethodMinusOne) return false;
            code = (method + 0x8000) & 0xFFFF;
        } else if (method > NuvWriter::kLastFaithfulMethod) {
            return false;
        }
        // The handle, FF, then the id in two bytes.
        if (Room() < 5) return false;
        NuvWriter::StoreBigEndian(mOut, (uint64_t{handle} << 24) | 0xFF0000 | code, 5);
        mOut += 5;
        return true;
    }

    // NuvWriter::EmitUnsigned's bytes: the key nibble, the minimal length and the value.
    bool TryUnsigned(uint32_t value)
    {
        const uint32_t width = value >= 0x1000000 ? 4 : value >= 0x10000 ? 3 : value >= 0x100 ? 2 : value ? 1 : 0;
        if (Room() < width + 1) return false;
        const uint32_t head = (NuvWriter::kUnsignedKeyNibble << 4) | width;
        NuvWriter::StoreBigEndian(mOut, (uint64_t{head} << (8 * width)) | value, width + 1);
        mOut += width + 1;
        return true;
    }

private:
    size_t Room() const { return static_cast<size_t>(mEnd - mOut); }

    NuvWriter& mWriter;
    uint8_t* mOut = nullptr;
    uint8_t* mEnd = nullptr;
};
