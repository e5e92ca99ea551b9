// XLTEQ::Translator: the translator layer that knows TEQ requests. It sorts each request by
// the type of its node-message body (program, time, change password, other), gives each kind
// its own add and response operations, and builds VSIN replies. Program requests are only
// announced here; XLTEQ::TEQProgramTranslator handles them.
#pragma once

#include "nodemessage.h"
#include "refbase.h"
#include "requestresponse.h"
#include "responsestatus.h"
#include "trace.h"
#include "transaction.h"
#include "translator.h"
#include "vsinheader.h"

namespace XLTEQ {

class TEQRequest;

class Translator : public XL::Translator {
public:
    ~Translator() override = default;

    // The null request: FinishRequests. A request that is not a TEQRequest, or one without a
    // body: ZMXmsg "Bogus request". Otherwise by body type: 0 and 24 AddProgramRequest, 16 and
    // 17 AddTimeRequest, 31 AddChangePasswordRequest, any other marked done at once.
    void AddRequestToTransaction(XL::Request* request, XL::Transaction& outer,
                                 IRefPtr<XL::Transaction>& sub) override;
    // By body type: 0 and 24 GetProgramResponse, 16 and 17 ZMXmsg "Response not applicable",
    // 31 GetChangePasswordResponse, any other MakeReply with the request's own body at
    // ResponseBadPacket. Not a TEQRequest, or no body: ZMXmsg "Bogus request".
    IRefPtr<XL::Response>& GetResponse(IRefPtr<XL::Response>& out, XL::Request* request) override;

    // Empty here.
    virtual void AddProgramRequest(TEQRequest* request, XL::Transaction& outer, IRefPtr<XL::Transaction>& sub);
    // Mark the request done.
    virtual void AddChangePasswordRequest(TEQRequest* request, XL::Transaction& outer,
                                          IRefPtr<XL::Transaction>& sub);
    virtual void AddTimeRequest(TEQRequest* request, XL::Transaction& outer, IRefPtr<XL::Transaction>& sub);
    // Marks the null request done.
    virtual void FinishRequests(XL::Transaction& outer, IRefPtr<XL::Transaction>& sub);
    // out = a TEQResponse at `status` holding a new VSINMessage: a copy of the header (Assign)
    // with source and destination exchanged and flags (flags & ~0x01) | 0x20, and a clone of
    // the body.
    virtual IRefPtr<XL::Response>& MakeReply(IRefPtr<XL::Response>& out, const VSIN_Header& header,
                                             const NodeMessage& body, XL::ResponseStatus status);
    // Throws ZMXmsg "Not supported" here.
    virtual IRefPtr<XL::Response>& GetProgramResponse(IRefPtr<XL::Response>& out, TEQRequest* request);
    // MakeReply with an empty ChangePasswordMessage (flags 0, no password) at ResponseBadPacket:
    // the password was not changed.
    virtual IRefPtr<XL::Response>& GetChangePasswordResponse(IRefPtr<XL::Response>& out, TEQRequest* request);
    // A process-wide trace, disabled, with an empty name and the separator ": ".
    virtual Diagnostic::Trace& GetTrace();
};

// Sets the NUV status of body: ResponseOkay Good (0), ResponseTimeout Timeout (2),
// ResponseSiteNotConnected SiteNotConnected (5), ResponseSiteNotResponding SiteNotResponding
// (4), any other BadProgram (1).
void SetNUVStatus(XL::ResponseStatus status, NodeMessage& body);

} // namespace XLTEQ
