// The host request's transaction: reading the request, the header-backed getters and the reply.
#include "legacydlitransaction.h"

#include "bytereader.h"
#include "exchangewithhost.h"
#include "networkmodelsource.h"
#include "teqrequestresponse.h"
#include "translatortable.h"
#include "zmxmsg.h"

#include <cstdio>

LegacyDLITransaction::LegacyDLITransaction(std::span<const uint8_t> request, int32_t context,
                                           LegacyDLICallback callback, int32_t replyCapacity)
    : mContext(context), mReplyCapacity(replyCapacity > 0 ? replyCapacity : 0), mCallback(callback)
{
    ByteReader in(request);
    // The payload is decoded where it lies in the host's request; the header keeps none of it.
    ByteReader payload(mHeader.ReadInPlace(in, true));
    IRefPtr<TEQMessage> message(new VSINMessage);
    ReadFramedMessage(payload, *message);
    if (!message->Body()) throw ZMXmsg("Bogus request");
    AddRequest(new XLTEQ::TEQRequest(message));
}

void LegacyDLITransaction::GetDeviceType(ZMString& out)
{
    out = ZMString();
    NetworkModelAccess* const model = NetworkModelSource().get();
    if (!model) return;
    const int32_t device = GetDeviceID();
    model->Refresh(false);
    if (model->GetDeviceType(device, out)) return;
    model->Refresh(true);
    if (!model->GetDeviceType(device, out)) out = ZMString();
}

void LegacyDLITransaction::GetTranslatorName(ZMString& out)
{
    out = TranslatorTable::GetName(mHeader.TranslatorId());
}

std::span<uint8_t> LegacyDLITransaction::AnswerBuffer()
{
    const size_t size = static_cast<size_t>(mReplyCapacity);
    if (size == 0) return {};
    if (!mAnswer) mAnswer = std::make_unique<uint8_t[]>(size);
    return {mAnswer.get(), size};
}

int32_t LegacyDLITransaction::WriteReply(std::span<uint8_t> out, ZMString& refusal)
{
    if (mHeader.NoReply()) return 0;
    auto* response = dynamic_cast<XLTEQ::TEQResponse*>(GetResponse(0));
    if (!response) throw ZMXmsg("Bogus response");
    const TEQMessage& message = *NonNull(response->Message());

    DL_Info reply(mHeader);
    reply.ClearHostWord1ReplyBit();
    reply.SetStatus(DLInfoStatusOfResponse(response->GetStatus()));

    // The framed message goes straight behind the header's room; the header follows once the
    // payload's length is known.
    ByteWriter writer(out);
    reply.WriteHeader(writer, 0);
    const size_t headerSize = writer.Size();
    WriteFramedMessage(writer, message);
    char text[160];
    if (writer.Failed()) {
        std::snprintf(text, sizeof text, "Reply does not fit the reply buffer of %zu bytes", out.size());
        refusal = text;
        return -1;
    }
    const size_t payloadLength = writer.Size() - headerSize;
    if (payloadLength > DL_Info::kMaxPayload) {
        std::snprintf(text, sizeof text,
                      "Reply payload of %zu bytes exceeds the %zu bytes a packet can carry", payloadLength,
                      DL_Info::kMaxPayload);
        refusal = text;
        return -1;
    }
    ByteWriter header(out.first(headerSize));
    reply.WriteHeader(header, payloadLength);
    return static_cast<int32_t>(writer.Size());
}
