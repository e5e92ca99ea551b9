// FakePlatformServices: platform services that record the events reported and the processes
// started, with failures to order; and ScopedFakePlatform, which installs one for the life of
// the object (the absent services afterwards).
#pragma once

#include "platformservices.h"

#include <memory>
#include <mutex>
#include <vector>

class FakePlatformServices : public PlatformServices {
public:
    struct Event {
        ZMString server;
        ZMString source;
        uint16_t type;
        uint16_t category;
        uint32_t eventId;
        std::vector<ZMString> strings;
    };

    void OpenEventSource(const ZMString& server, const ZMString& source, std::unique_ptr<EventSource>& out,
                         uint32_t& error) override;
    uint32_t StartProcess(const ZMString& commandLine) override;
    ZMString ComputerName() override;

    // Behaviour.
    bool openFails = false;
    uint32_t openError = 0;   // the code of a failed open (0: none given)
    uint32_t reportError = 0; // nonzero: reports fail with it
    bool closeFails = false;
    uint32_t startError = 0;  // nonzero: starts fail with it
    ZMString computerName = "FAKEPC";

    std::vector<Event> Events() const;
    std::vector<ZMString> Starts() const;
    int Opens() const;
    int Closes() const;

private:
    friend class FakeEventSource;
    void Record(Event event);
    void RecordClose();

    mutable std::mutex mLock;
    std::vector<Event> mEvents;
    std::vector<ZMString> mStarts;
    int mOpens = 0;
    int mCloses = 0;
};

class ScopedFakePlatform {
public:
    ScopedFakePlatform() : services(std::make_shared<FakePlatformServices>()) { SetPlatformServices(services); }
    ~ScopedFakePlatform() { SetPlatformServices(nullptr); }
    ScopedFakePlatform(const ScopedFakePlatform&) = delete;
    ScopedFakePlatform& operator=(const ScopedFakePlatform&) = delete;
    FakePlatformServices* operator->() const { return services.get(); }

    std::shared_ptr<FakePlatformServices> services;
};
