// The test's libmodbus server: listening, accepting one connection at a time, answering.
#include "libmodbusserver.h"

#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

// Runs a loopback server on its own thread, answering and logging requests from one client at a
// time. The constructor listens first and starts the thread last, so Serve finds the socket and
// context ready. Serve waits in select and hands each query to Answer, which logs and replies
// under mLock, the lock that Edit, Requests and ClearRequests also take. Stop sets a flag that
// Serve checks at least every 20 ms while idle, then joins; only then does the destructor free the
// mappings and context.
LibmodbusServer::LibmodbusServer()
{
    mContext = modbus_new_tcp("127.0.0.1", 0);
    if (!mContext) throw std::runtime_error("libmodbus: no context");
    mListen = modbus_tcp_listen(mContext, 1);
    if (mListen < 0) {
        // The destructor does not run when a constructor throws, so the context is freed here.
        modbus_free(mContext);
        throw std::runtime_error("libmodbus: cannot listen");
    }
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ::getsockname(mListen, reinterpret_cast<sockaddr*>(&address), &size);
    mPort = ntohs(address.sin_port);
    mThread = std::thread([this] { Serve(); });
}

LibmodbusServer::~LibmodbusServer()
{
    Stop();
    for (auto& [unit, mapping] : mUnits) modbus_mapping_free(mapping);
    modbus_free(mContext);
}

void LibmodbusServer::Stop()
{
    mStopping = true;
    // After a first join the thread is no longer joinable, so the destructor can call Stop again.
    if (mThread.joinable()) mThread.join();
}

void LibmodbusServer::Edit(uint8_t unit, const std::function<void(modbus_mapping_t&)>& edit, int size)
{
    std::lock_guard<std::mutex> hold(mLock);
    modbus_mapping_t*& mapping = mUnits[unit];
    // The size counts only when the unit is new; later calls keep the existing mapping.
    if (!mapping) mapping = modbus_mapping_new(size, size, size, size);
    if (!mapping) throw std::runtime_error("libmodbus: no mapping");
    // Runs with mLock held, so the callback must not call Edit, Requests or ClearRequests.
    edit(*mapping);
}

std::vector<ServedRequest> LibmodbusServer::Requests() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mRequests;
}

void LibmodbusServer::ClearRequests()
{
    std::lock_guard<std::mutex> hold(mLock);
    mRequests.clear();
}

void LibmodbusServer::Serve()
{
    int client = -1;
    uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
    while (!mStopping) {
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(mListen, &ready);
        if (client >= 0) FD_SET(client, &ready);
        timeval wait{0, 20000};
        const int top = client > mListen ? client : mListen;
        if (::select(top + 1, &ready, nullptr, nullptr, &wait) <= 0) continue;
        if (FD_ISSET(mListen, &ready)) {
            if (client >= 0) ::close(client);
            client = modbus_tcp_accept(mContext, &mListen);
            // The ready set still describes the connection just replaced, so select has to run
            // again first.
            continue;
        }
        if (client >= 0 && FD_ISSET(client, &ready)) {
            const int length = modbus_receive(mContext, query);
            if (length < 0) {
                ::close(client);
                client = -1;
                modbus_set_socket(mContext, -1);
            } else if (length > 0) {
                Answer(query, length);
            }
        }
    }
    if (client >= 0) ::close(client);
    ::close(mListen);
    mListen = -1;
}

void LibmodbusServer::Answer(const uint8_t* query, int length)
{
    const int header = modbus_get_header_length(mContext);
    if (length < header + 1) return;
    ServedRequest served;
    served.unit = query[header - 1];
    served.function = query[header];
    if (length >= header + 5) {
        served.start = static_cast<uint16_t>(query[header + 1] << 8 | query[header + 2]);
        served.count = static_cast<uint16_t>(query[header + 3] << 8 | query[header + 4]);
    }
    // These functions carry the value to write where others carry a count.
    if (served.function == 5 || served.function == 6) served.count = 1;

    std::lock_guard<std::mutex> hold(mLock);
    // Logged before the reply goes out, so a client that has its answer finds its request in the
    // log.
    mRequests.push_back(served);
    const auto found = mUnits.find(served.unit);
    if (found == mUnits.end())
        modbus_reply_exception(mContext, query, MODBUS_EXCEPTION_GATEWAY_TARGET);
    else
        modbus_reply(mContext, query, length, found->second);
}
