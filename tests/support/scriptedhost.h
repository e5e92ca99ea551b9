// ScriptedHost: the host side of the request path's device exchanges for tests, fuzzers and
// benchmarks that link the host library directly. Its callback answers each exchange from a
// script (a DL_Info answer with status and payload, nothing, raw bytes, or a bare count) and
// records every packet it was handed with the capacity it was offered.
#pragma once

#include "bytewriter.h"
#include "dlinfo.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

struct DeviceAnswer {
    enum Kind { Packet, Nothing, RawBytes, CountOnly };
    Kind kind = Packet;
    uint32_t status = 0;        // Packet: the answer header's status
    std::vector<uint8_t> bytes; // Packet: the payload; RawBytes: the whole answer
    int32_t count = 0;          // CountOnly: the count returned, no bytes written

    static DeviceAnswer Answer(uint32_t status, std::vector<uint8_t> payload = {})
    {
        DeviceAnswer a;
        a.status = status;
        a.bytes = std::move(payload);
        return a;
    }
    static DeviceAnswer None()
    {
        DeviceAnswer a;
        a.kind = Nothing;
        return a;
    }
    static DeviceAnswer Raw(std::vector<uint8_t> bytes)
    {
        DeviceAnswer a;
        a.kind = RawBytes;
        a.bytes = std::move(bytes);
        return a;
    }
    static DeviceAnswer Count(int32_t count)
    {
        DeviceAnswer a;
        a.kind = CountOnly;
        a.count = count;
        return a;
    }
};

struct RecordedExchange {
    std::vector<uint8_t> packet;
    int32_t capacity = 0;
    bool nullBuffer = false;
};

class ScriptedHost {
public:
    ScriptedHost()
    {
        std::lock_guard<std::mutex> guard(Lock());
        mContext = ++NextContext();
        Registry()[mContext] = this;
    }
    ~ScriptedHost()
    {
        std::lock_guard<std::mutex> guard(Lock());
        Registry().erase(mContext);
    }
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    int32_t Context() const { return mContext; }

    // Answers are used in order; once they run out the host answers nothing. Recording can be
    // switched off for benchmarks.
    std::vector<DeviceAnswer> answers;
    std::vector<RecordedExchange> exchanges;
    bool record = true;
    size_t next = 0;

    static int32_t Callback(int32_t context, const char* packet, int32_t length, char* answer,
                            int32_t* answerLength)
    {
        ScriptedHost* host = nullptr;
        {
            std::lock_guard<std::mutex> guard(Lock());
            auto found = Registry().find(context);
            if (found != Registry().end()) host = found->second;
        }
        if (!host || !answerLength) return 0;
        host->Answer(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(packet),
                                              length > 0 ? static_cast<size_t>(length) : 0),
                     answer, *answerLength);
        return 0;
    }

private:
    void Answer(std::span<const uint8_t> packet, char* buffer, int32_t& count)
    {
        if (record) exchanges.push_back({{packet.begin(), packet.end()}, count, buffer == nullptr});
        const int32_t capacity = count;
        count = 0;
        if (next >= answers.size()) return;
        const DeviceAnswer& answer = answers[next++];
        const size_t room = buffer && capacity > 0 ? static_cast<size_t>(capacity) : 0;
        std::span<uint8_t> out(reinterpret_cast<uint8_t*>(buffer), room);
        switch (answer.kind) {
        case DeviceAnswer::Packet: {
            DL_Info header;
            header.SetStatus(answer.status);
            ByteWriter writer(out);
            if (header.WriteWithPayload(writer, answer.bytes)) count = static_cast<int32_t>(writer.Size());
            break;
        }
        case DeviceAnswer::RawBytes:
            if (answer.bytes.size() <= room) {
                if (!answer.bytes.empty()) std::memcpy(out.data(), answer.bytes.data(), answer.bytes.size());
                count = static_cast<int32_t>(answer.bytes.size());
            }
            break;
        case DeviceAnswer::CountOnly: count = answer.count; break;
        case DeviceAnswer::Nothing: break;
        }
    }

    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static std::map<int32_t, ScriptedHost*>& Registry()
    {
        static std::map<int32_t, ScriptedHost*> registry;
        return registry;
    }
    static int32_t& NextContext()
    {
        static int32_t next = 1000;
        return next;
    }

    int32_t mContext = 0;
};
