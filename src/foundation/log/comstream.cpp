// The module's log stream and its batching buffer.
#include "comstream.h"

#include <algorithm>
#include <cstring>
#include <cxxabi.h>
#include <new>
#include <string>

namespace {

// A writer of the table in use for the ProgID; throws the constructor's ZMXmsg texts.
std::shared_ptr<HostLogWriter> CreateWriter(const ZMString& progId)
{
    std::unique_ptr<HostLogWriter> writer;
    const ComStatus status = CurrentHostComponents()->CreateLogWriter(progId, writer);
    if (status.code == kStatusInvalidClassString) throw ZMXmsg("Could not find display console CLSID");
    if (IsFailure(status) || !writer) throw ZMXmsg("Could not establish display console connection");
    return std::shared_ptr<HostLogWriter>(std::move(writer));
}

} // namespace

COMStreamBuf::COMStreamBuf(const ZMString& progId) : mProgId(progId)
{
    mWriterGeneration = HostComponentsGeneration();
    mWriter = CreateWriter(mProgId);
}

COMStreamBuf::~COMStreamBuf() { sync(); }

std::shared_ptr<HostLogWriter> COMStreamBuf::Writer()
{
    std::lock_guard<std::mutex> hold(mWriterLock);
    const uint64_t generation = HostComponentsGeneration();
    if (generation != mWriterGeneration) {
        mWriterGeneration = generation;
        mWriter.reset();
        try {
            mWriter = CreateWriter(mProgId);
        } catch (const ZMXmsg&) {
            // The new table has no writer for the ProgID: batches are lost until one is installed.
        }
    }
    return mWriter;
}

bool COMStreamBuf::Send(std::string_view batch)
{
    try {
        const std::shared_ptr<HostLogWriter> writer = Writer();
        return writer && !IsFailure(writer->WriteText(batch));
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return false;
    }
}

COMStreamBuf::int_type COMStreamBuf::overflow(int_type c)
{
    const char one = traits_type::to_char_type(c);
    if (!traits_type::eq_int_type(c, traits_type::eof())) xsputn(&one, 1);
    return 0;
}

std::streamsize COMStreamBuf::xsputn(const char* text, std::streamsize count)
{
    std::streamsize taken = 0;
    while (taken < count) {
        std::string batch;
        try {
            std::lock_guard<std::mutex> hold(mLock);
            if (mCount >= kBatchSize) {
                batch.assign(mBuffer, mCount);
                mCount = 0;
            }
            const size_t room = kBatchSize - mCount;
            const size_t part = std::min(room, static_cast<size_t>(count - taken));
            std::memcpy(mBuffer + mCount, text + taken, part);
            mCount += part;
            taken += static_cast<std::streamsize>(part);
        } catch (const std::bad_alloc&) {
            // The characters concerned are lost; the stream stays usable.
            return count;
        }
        if (!batch.empty()) Send(batch);
    }
    return count;
}

int COMStreamBuf::sync()
{
    std::string batch;
    try {
        std::lock_guard<std::mutex> hold(mLock);
        if (mCount > 0) {
            batch.assign(mBuffer, mCount);
            mCount = 0;
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (!batch.empty()) Send(batch);
    return 0;
}

COMStream::COMStream(const ZMString& progId) : std::ostream(nullptr)
{
    try {
        mBuffer = std::make_unique<COMStreamBuf>(progId);
    } catch (const std::bad_alloc&) {
        setstate(std::ios_base::badbit);
        return;
    }
    rdbuf(mBuffer.get());
}

COMStream::~COMStream()
{
    // Detached first, so that the stream never refers to a buffer being destroyed.
    rdbuf(nullptr);
}
