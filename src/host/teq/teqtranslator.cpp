// XLTEQ::Translator: the dispatch of TEQ requests by body type and the VSIN replies.
#include "teqtranslator.h"

#include "controlbodies.h"
#include "nuvmessage.h"
#include "teqmessage.h"
#include "teqrequestresponse.h"
#include "vsinflags.h"
#include "zmxmsg.h"

namespace XLTEQ {
namespace {

enum class RequestKind { Program, Time, ChangePassword, Other };

RequestKind KindOf(const NodeMessage& body)
{
    switch (body.GetType()) {
    case kTypeNuvMessage:
    case kTypeUseChannel:
        return RequestKind::Program;
    case kTypeTime:
    case kTypeTimeFull:
        return RequestKind::Time;
    case kTypeChangePassword:
        return RequestKind::ChangePassword;
    default:
        return RequestKind::Other;
    }
}

// The request as a TEQ request with a body; anything else is "Bogus request".
TEQRequest& AsTEQRequest(XL::Request* request)
{
    auto* teq = dynamic_cast<TEQRequest*>(request);
    if (!teq || !teq->Message() || !teq->Message()->Body()) throw ZMXmsg("Bogus request");
    return *teq;
}

} // namespace

void Translator::AddRequestToTransaction(XL::Request* request, XL::Transaction& outer,
                                         IRefPtr<XL::Transaction>& sub)
{
    if (!request) {
        FinishRequests(outer, sub);
        return;
    }
    TEQRequest& teq = AsTEQRequest(request);
    switch (KindOf(*teq.Message()->Body())) {
    case RequestKind::Program:
        AddProgramRequest(&teq, outer, sub);
        break;
    case RequestKind::Time:
        AddTimeRequest(&teq, outer, sub);
        break;
    case RequestKind::ChangePassword:
        AddChangePasswordRequest(&teq, outer, sub);
        break;
    case RequestKind::Other:
        MarkRequestDone(request);
        break;
    }
}

IRefPtr<XL::Response>& Translator::GetResponse(IRefPtr<XL::Response>& out, XL::Request* request)
{
    TEQRequest& teq = AsTEQRequest(request);
    const TEQMessage& message = *teq.Message();
    switch (KindOf(*message.Body())) {
    case RequestKind::Program:
        return GetProgramResponse(out, &teq);
    case RequestKind::Time:
        throw ZMXmsg("Response not applicable");
    case RequestKind::ChangePassword:
        return GetChangePasswordResponse(out, &teq);
    case RequestKind::Other:
        break;
    }
    return MakeReply(out, message.Header(), *message.Body(), XL::ResponseBadPacket);
}

void Translator::AddProgramRequest(TEQRequest*, XL::Transaction&, IRefPtr<XL::Transaction>&) {}

void Translator::AddChangePasswordRequest(TEQRequest* request, XL::Transaction&, IRefPtr<XL::Transaction>&)
{
    MarkRequestDone(request);
}

void Translator::AddTimeRequest(TEQRequest* request, XL::Transaction&, IRefPtr<XL::Transaction>&)
{
    MarkRequestDone(request);
}

void Translator::FinishRequests(XL::Transaction&, IRefPtr<XL::Transaction>&)
{
    MarkRequestDone(nullptr);
}

IRefPtr<XL::Response>& Translator::MakeReply(IRefPtr<XL::Response>& out, const VSIN_Header& header,
                                             const NodeMessage& body, XL::ResponseStatus status)
{
    IRefPtr<TEQMessage> message(new VSINMessage(header, body));
    VSIN_Header& reply = message->Header();
    reply.SwapAddresses();
    // No longer a request, and nakable; password, broadcast, no-reply and nak bits stay.
    reply.SetFlags(static_cast<uint8_t>((reply.Flags() & ~VSIN_Flags::Request) | VSIN_Flags::Nakable));
    IRefPtr<TEQResponse> response(new TEQResponse(message));
    response->SetStatus(status);
    out = response;
    return out;
}

IRefPtr<XL::Response>& Translator::GetProgramResponse(IRefPtr<XL::Response>&, TEQRequest*)
{
    throw ZMXmsg("Not supported");
}

IRefPtr<XL::Response>& Translator::GetChangePasswordResponse(IRefPtr<XL::Response>& out, TEQRequest* request)
{
    const TEQMessage& message = *NonNull(request)->Message();
    return MakeReply(out, message.Header(), ChangePasswordMessage(), XL::ResponseBadPacket);
}

Diagnostic::Trace& Translator::GetTrace()
{
    // Never destroyed: translators may run on host threads while the process exits.
    static Diagnostic::Trace* trace = new Diagnostic::Trace(ZMString(), ": ");
    return *trace;
}

void SetNUVStatus(XL::ResponseStatus status, NodeMessage& body)
{
    switch (status) {
    case XL::ResponseOkay:
        body.SetStatus(kNuvGood);
        break;
    case XL::ResponseTimeout:
        body.SetStatus(kNuvTimeout);
        break;
    case XL::ResponseSiteNotConnected:
        body.SetStatus(kNuvSiteNotConnected);
        break;
    case XL::ResponseSiteNotResponding:
        body.SetStatus(kNuvSiteNotResponding);
        break;
    default:
        body.SetStatus(kNuvBadProgram);
        break;
    }
}

} // namespace XLTEQ
