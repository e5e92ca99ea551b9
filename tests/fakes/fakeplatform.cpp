// The recording platform services.
#include "fakeplatform.h"

class FakeEventSource : public EventSource {
public:
    FakeEventSource(FakePlatformServices& owner, ZMString server, ZMString source)
        : mOwner(owner), mServer(std::move(server)), mSource(std::move(source))
    {
    }
    bool Report(uint16_t type, uint16_t category, uint32_t eventId, const std::vector<ZMString>& strings,
                uint32_t& error) override
    {
        if (mOwner.reportError != 0) {
            error = mOwner.reportError;
            return false;
        }
        mOwner.Record({mServer, mSource, type, category, eventId, strings});
        return true;
    }
    bool Close() override
    {
        mOwner.RecordClose();
        return !mOwner.closeFails;
    }

private:
    FakePlatformServices& mOwner;
    ZMString mServer;
    ZMString mSource;
};

void FakePlatformServices::OpenEventSource(const ZMString& server, const ZMString& source,
                                           std::unique_ptr<EventSource>& out, uint32_t& error)
{
    {
        std::lock_guard<std::mutex> hold(mLock);
        ++mOpens;
    }
    out.reset();
    error = 0;
    if (openFails) {
        error = openError;
        return;
    }
    out = std::make_unique<FakeEventSource>(*this, server, source);
}

uint32_t FakePlatformServices::StartProcess(const ZMString& commandLine)
{
    std::lock_guard<std::mutex> hold(mLock);
    mStarts.push_back(commandLine);
    return startError;
}

ZMString FakePlatformServices::ComputerName() { return computerName; }

void FakePlatformServices::Record(Event event)
{
    std::lock_guard<std::mutex> hold(mLock);
    mEvents.push_back(std::move(event));
}

void FakePlatformServices::RecordClose()
{
    std::lock_guard<std::mutex> hold(mLock);
    ++mCloses;
}

std::vector<FakePlatformServices::Event> FakePlatformServices::Events() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mEvents;
}

std::vector<ZMString> FakePlatformServices::Starts() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mStarts;
}

int FakePlatformServices::Opens() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mOpens;
}

int FakePlatformServices::Closes() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mCloses;
}
