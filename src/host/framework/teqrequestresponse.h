// XLTEQ::TEQRequest and XLTEQ::TEQResponse: a request that carries a TEQ message to a device
// translator, and the response that carries the reply message back.
#pragma once

#include "refbase.h"
#include "requestresponse.h"
#include "teqmessage.h"

namespace XLTEQ {

class TEQRequest : public XL::Request {
public:
    explicit TEQRequest(IRefPtr<TEQMessage> message) : mMessage(std::move(message)) {}

    TEQMessage* Message() const { return mMessage.get(); }
    const IRefPtr<TEQMessage>& MessageRef() const { return mMessage; }

private:
    IRefPtr<TEQMessage> mMessage;
};

// The status stays ResponseBadPacket until the translator sets it.
class TEQResponse : public XL::Response {
public:
    explicit TEQResponse(IRefPtr<TEQMessage> message) : mMessage(std::move(message)) {}

    TEQMessage* Message() const { return mMessage.get(); }
    const IRefPtr<TEQMessage>& MessageRef() const { return mMessage; }

private:
    IRefPtr<TEQMessage> mMessage;
};

} // namespace XLTEQ
