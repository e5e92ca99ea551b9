// LibmodbusServer: a real Modbus TCP server for tests, run on a thread of the test over an
// ephemeral loopback port. Each unit id has its own register mapping (coils, discrete inputs,
// input and holding registers); a unit without one is answered with exception 11. libmodbus
// answers every request itself, including exception 2 for addresses outside a mapping; the
// server logs each request it received so that tests can check how requests were grouped.
#pragma once

#include <modbus.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

struct ServedRequest {
    uint8_t unit = 0;
    uint8_t function = 0;
    uint16_t start = 0;
    uint16_t count = 0; // registers or coils; 1 for functions 5 and 6
    bool operator==(const ServedRequest&) const = default;
};

class LibmodbusServer {
public:
    LibmodbusServer();
    ~LibmodbusServer();
    LibmodbusServer(const LibmodbusServer&) = delete;
    LibmodbusServer& operator=(const LibmodbusServer&) = delete;

    uint16_t Port() const { return mPort; }

    // Gives a unit a mapping of `size` entries of each table (made on first use) and lets edit
    // change it under the server's lock.
    void Edit(uint8_t unit, const std::function<void(modbus_mapping_t&)>& edit, int size = 1000);
    std::vector<ServedRequest> Requests() const;
    void ClearRequests();

    // Closes the listening socket and the connection and ends the thread: from then on nothing
    // answers on the port.
    void Stop();

private:
    void Serve();
    void Answer(const uint8_t* query, int length);

    modbus_t* mContext = nullptr;
    int mListen = -1;
    uint16_t mPort = 0;
    std::atomic<bool> mStopping{false};
    mutable std::mutex mLock;
    std::map<uint8_t, modbus_mapping_t*> mUnits;
    std::vector<ServedRequest> mRequests;
    std::thread mThread;
};
