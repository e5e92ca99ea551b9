// XL::Request and XL::Response: the counted bases of every request a transaction carries and
// of the response it gets back.
#pragma once

#include "refbase.h"
#include "responsestatus.h"

namespace XL {

class Request : public RefBase {
public:
    ~Request() override = default;
};

class Response : public RefBase {
public:
    ~Response() override = default;

    ResponseStatus GetStatus() const { return mStatus; }
    void SetStatus(ResponseStatus status) { mStatus = status; }

private:
    // A response nobody filled in reports a bad packet.
    ResponseStatus mStatus = ResponseBadPacket;
};

} // namespace XL
