// COMStream, the module's log stream: an output stream whose characters reach the host's log
// writer (a host component named by a ProgID) in batches of at most 1024 characters.
//
// The buffer has no put area: every character reaches COMStreamBuf, which collects it and sends
// a full batch when the next character arrives, and the collected characters on every flush.
// A batch is taken out under the buffer's lock and sent outside it. The writer follows the host
// components: once another table is installed, the next batch goes to that table's writer.
#pragma once

#include "hostcomponents.h"
#include "zmstring.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <streambuf>

class COMStreamBuf : public std::streambuf {
public:
    static constexpr size_t kBatchSize = 1024;

    // Raises ZMXmsg "Could not find display console CLSID" when no class answers the ProgID and
    // "Could not establish display console connection" when the writer cannot be created.
    explicit COMStreamBuf(const ZMString& progId);
    // Sends what is still collected, so that the last characters written are not lost.
    ~COMStreamBuf() override;
    COMStreamBuf(const COMStreamBuf&) = delete;
    COMStreamBuf& operator=(const COMStreamBuf&) = delete;

    // Delivers one batch to the writer; true when the writer accepted it.
    bool Send(std::string_view batch);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    std::shared_ptr<HostLogWriter> Writer();

    const ZMString mProgId;
    std::mutex mLock;
    size_t mCount = 0;
    char mBuffer[kBatchSize];

    std::mutex mWriterLock;
    std::shared_ptr<HostLogWriter> mWriter;
    uint64_t mWriterGeneration = 0;
};

class COMStream : public std::ostream {
public:
    // Raises the ZMXmsg of COMStreamBuf; a buffer that cannot be allocated leaves the stream bad.
    explicit COMStream(const ZMString& progId);
    ~COMStream() override;
    COMStream(const COMStream&) = delete;
    COMStream& operator=(const COMStream&) = delete;

    COMStreamBuf* Buffer() const { return mBuffer.get(); }

private:
    std::unique_ptr<COMStreamBuf> mBuffer;
};
