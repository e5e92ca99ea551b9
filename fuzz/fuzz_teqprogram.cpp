// Fuzz target of the program translator: a framed VSIN message is read, handed to a program
// translator whose statements need no device work and answer with a copy of their argument
// (a few methods with each kind of statement error), and answered. Any input either gets a reply or ends with the system's own exception (a
// ZMXmsg); a reply must write within a packet's room, and its results must decode again.
#include "memoryblob.h"
#include "nuvbodies.h"
#include "nuvdecoder.h"
#include "nuvtype.h"
#include "teqexceptions.h"
#include "teqmessage.h"
#include "teqprogramtranslator.h"
#include "teqrequestresponse.h"
#include "transaction.h"
#include "zmxmsg.h"

#include <cstdio>
#include <memory>
#include <new>

namespace {

constexpr size_t kMaxInput = 1 << 18;

class ArgumentTranslator : public XLTEQ::TEQProgramTranslator {
public:
    bool GetTargetRequests(uint32_t, uint32_t, NUVType*, XL::Transaction&, IRefPtr<XL::Transaction>&) override
    {
        return true;
    }
    NUVType* GetMethodResult(uint32_t, uint32_t methodId, NUVType* argument) override
    {
        // A few methods fail, so every error-result path is taken too.
        switch (methodId % 8) {
        case 0:
            return nullptr;
        case 5:
            throw Except_type(6);
        case 6:
            throw XLTEQ::MappedTEQException(methodId % 3, methodId % 2 ? "mapped" : "");
        default:
            return argument->Clone(argument->OwningBlob());
        }
    }
    void ProcessResult(XL::Request*, XL::Response*) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxInput) return 0;
    IRefPtr<TEQMessage> message(new VSINMessage);
    try {
        ByteReader in(std::span<const uint8_t>(data, size));
        ReadFramedMessage(in, *message);
    } catch (const ZMXmsg&) {
        return 0;
    }
    IRefPtr<XL::Transaction> outer(new XL::Transaction);
    outer->AddRequest(new XLTEQ::TEQRequest(message));
    IRefPtr<ArgumentTranslator> translator(new ArgumentTranslator);
    try {
        translator->ProcessTransaction(*outer);
    } catch (const ZMXmsg&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    auto* response = dynamic_cast<XLTEQ::TEQResponse*>(outer->GetResponse(0));
    if (!response || !response->Message()) return 0;
    ByteWriter out;
    WriteFramedMessage(out, *response->Message());
    if (out.Failed()) {
        std::fprintf(stderr, "the reply does not write\n");
        __builtin_trap();
    }
    NodeMessage* body = response->Message()->Body();
    NUV_Message* nuv = body && body->AsNUV_MessageIncluded() ? body->GetNUV_Message() : nullptr;
    if (nuv && !nuv->ResultBytes().empty()) {
        MemoryBlob* blob = nullptr;
        try {
            NuvBinaryDecode(nuv->ResultBytes().data(), static_cast<uint32_t>(nuv->ResultBytes().size()), &blob);
        } catch (const ZMXmsg& error) {
            std::fprintf(stderr, "the results do not decode: %s\n", error.what());
            __builtin_trap();
        }
        delete blob;
    }
    return 0;
}
