// The module's standard streams, forwarded to the log stream while the module is attached.
#include "modulestreams.h"

#include "comstream.h"
#include "hostcomponents.h"
#include "systemlog.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <streambuf>

namespace {

// Forwards every character to the current target; without one, characters are dropped.
class ForwardingStreambuf : public std::streambuf {
public:
    void SetTarget(std::streambuf* target)
    {
        std::unique_lock<std::shared_mutex> hold(mLock);
        mTarget = target;
    }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) return 0;
        std::shared_lock<std::shared_mutex> hold(mLock);
        if (mTarget) mTarget->sputc(traits_type::to_char_type(c));
        return 0;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        std::shared_lock<std::shared_mutex> hold(mLock);
        if (mTarget) mTarget->sputn(text, count);
        return count;
    }
    int sync() override
    {
        std::shared_lock<std::shared_mutex> hold(mLock);
        if (mTarget) mTarget->pubsync();
        return 0;
    }

private:
    std::shared_mutex mLock;
    std::streambuf* mTarget = nullptr;
};

struct ModuleStreams {
    std::mutex attachLock;
    std::unique_ptr<COMStream> logStream;
    ForwardingStreambuf forward;
    std::ostream out{&forward};
    std::ostream err{&forward};
};

ModuleStreams& Streams()
{
    // Never destroyed: diagnostics may be written while other static objects go.
    static ModuleStreams* streams = new ModuleStreams;
    return *streams;
}

} // namespace

void AttachModuleLogStream()
{
    ModuleStreams& streams = Streams();
    std::lock_guard<std::mutex> hold(streams.attachLock);
    if (streams.logStream) return;
    auto stream = std::make_unique<COMStream>(ZMString(kLogWriterProgId));
    streams.forward.SetTarget(stream->Buffer());
    SetSystemLogStream(stream.get());
    SetSystemLogFailureHook(&SystemLogFailureHook);
    streams.logStream = std::move(stream);
}

void DetachModuleLogStream()
{
    ModuleStreams& streams = Streams();
    std::lock_guard<std::mutex> hold(streams.attachLock);
    streams.forward.SetTarget(nullptr);
    SetSystemLogStream(nullptr);
    streams.logStream.reset();
}

std::ostream& ModuleStandardOutput() { return Streams().out; }

std::ostream& ModuleStandardError() { return Streams().err; }
