// XLTEQ::TEQProgramTranslator: the program table, the translation of execute requests and
// the NUV reply built from every statement's result.
#include "teqprogramtranslator.h"

#include "exceptiontype.h"
#include "memoryblob.h"
#include "nuvbodies.h"
#include "nuvdecoder.h"
#include "nuvmessage.h"
#include "nuvtype.h"
#include "nuvwriter.h"
#include "teqexceptions.h"
#include "teqmessage.h"
#include "teqrequestresponse.h"
#include "vsinflags.h"
#include "zmxmsg.h"

#include <memory>
#include <new>
#include <typeinfo>

namespace XLTEQ {
namespace {

const NodeMessage& BodyOf(const TEQRequest& request)
{
    const TEQMessage* message = request.Message();
    if (!message || !message->Body()) throw ZMXmsg("Bogus request");
    return *message->Body();
}

// The buffer an execute request's results are encoded into. Each thread keeps one of
// kResultBufferSize bytes from its first execute request on, so a request allocates none (an
// allocation of that size costs more than encoding a short program's results); a reply built
// on a thread while another is being built there takes a buffer of its own.
class ResultBuffer {
public:
    ResultBuffer()
    {
        Slot& slot = ThreadSlot();
        if (slot.inUse) {
            mOwn = std::make_unique_for_overwrite<uint8_t[]>(TEQProgramTranslator::kResultBufferSize);
            mBytes = mOwn.get();
            return;
        }
        if (!slot.bytes) slot.bytes = std::make_unique_for_overwrite<uint8_t[]>(TEQProgramTranslator::kResultBufferSize);
        slot.inUse = true;
        mSlot = &slot;
        mBytes = slot.bytes.get();
    }
    ResultBuffer(const ResultBuffer&) = delete;
    ResultBuffer& operator=(const ResultBuffer&) = delete;
    ~ResultBuffer()
    {
        if (mSlot) mSlot->inUse = false;
    }

    uint8_t* get() const { return mBytes; }

private:
    struct Slot {
        std::unique_ptr<uint8_t[]> bytes;
        bool inUse = false;
    };
    static Slot& ThreadSlot()
    {
        thread_local Slot slot;
        return slot;
    }

    Slot* mSlot = nullptr;
    std::unique_ptr<uint8_t[]> mOwn;
    uint8_t* mBytes = nullptr;
};

// ExceptionType in the argument's blob; null when the blob has no memory to give.
NUVType* ErrorResult(const NUVType& argument, uint32_t code, const ZMString& text)
{
    MemoryBlob* blob = argument.OwningBlob();
    if (text.isNull()) return new (blob, std::nothrow) ExceptionType(blob, code, argument);
    return new (blob, std::nothrow) ExceptionType(blob, code, argument, text);
}

} // namespace

TEQProgramTranslator::ProgramEntry::~ProgramEntry()
{
    if (program) delete program->OwningBlob();
}

TEQProgramTranslator::TEQProgramTranslator() = default;

TEQProgramTranslator::~TEQProgramTranslator()
{
    ClearPrograms();
}

void TEQProgramTranslator::BeginTranslation(XL::Transaction& outer)
{
    mFailureStatus = XL::ResponseOkay;
    ClearPrograms(); // and with the programs what was translated of them
    Translator::BeginTranslation(outer);
}

void TEQProgramTranslator::AddRequestToTransaction(XL::Request* request, XL::Transaction& outer,
                                                   IRefPtr<XL::Transaction>& sub)
{
    // A failed device exchange ends the translation: every request, and the null request, is
    // done at once.
    if (mFailureStatus != XL::ResponseOkay) {
        MarkRequestDone(request);
        return;
    }
    Translator::AddRequestToTransaction(request, outer, sub);
}

void TEQProgramTranslator::AddProgramRequest(TEQRequest* request, XL::Transaction& outer,
                                             IRefPtr<XL::Transaction>& sub)
{
    const NodeMessage& body = BodyOf(*NonNull(request));
    if (body.GetType() == kTypeUseChannel) {
        if (CanTranslate(outer, sub)) MarkRequestDone(request);
        return;
    }
    const uint16_t actions = body.GetActions();
    if (!(actions & kNuvRequest)) throw ZMXmsg("Not a request");
    if (!(actions & kNuvExecute)) {
        MarkRequestDone(request);
        return;
    }
    if (!CanTranslate(outer, sub) || (sub && sub->IsComplete())) return;

    ProgramEntry* entry = FindProgram(request);
    if (!entry) {
        auto made = std::make_unique<ProgramEntry>();
        made->program = ExtractProgram(body, made->statements);
        entry = made.get();
        mPrograms.emplace(request, std::move(made));
    }

    for (size_t i = entry->translated; i < entry->statements.size(); ++i) {
        const Statement& statement = *entry->statements[i];
        const MethodInvocation& call = *statement.invocation;
        for (int32_t calls = 1;; ++calls) {
            if (GetTargetRequests(statement.handle, call.methodId, call.argument, outer, sub)) {
                ++entry->translated;
                break;
            }
            if (sub && sub->IsComplete()) break;
            // The implementation neither finished the statement nor completed the
            // sub-transaction: calling it again would never end.
            if (calls >= kMaxTargetCalls) throw ZMXmsg("Statement translation did not complete");
        }
        if (sub && sub->IsComplete()) break;
    }
    // Otherwise offered again in the next pass, where the translated statements are skipped.
    if (entry->translated == entry->statements.size()) MarkRequestDone(request);
}

bool TEQProgramTranslator::CanTranslate(XL::Transaction&, IRefPtr<XL::Transaction>&)
{
    return true;
}

Program* TEQProgramTranslator::ExtractProgram(const NodeMessage& body, std::vector<Statement*>& statements)
{
    // The accessors are not const; nothing here changes the body.
    NUV_MessageIncluded* included = const_cast<NodeMessage&>(body).AsNUV_MessageIncluded();
    if (!included) throw ZMXmsg("Missing NUV Message");
    const NUV_Message* nuv = included->GetNUV_Message();
    if (!nuv) throw ZMXmsg("Missing TEQ Program");

    const std::span<const uint8_t> bytes = nuv->ProgramBytes();
    std::unique_ptr<MemoryBlob> blob(new RegisteredMemoryBlob(4096));
    MemoryBlob* slot = blob.get();
    NUVType* value = NuvBinaryDecode(bytes.data(), static_cast<uint32_t>(bytes.size()), &slot);
    auto* program = dynamic_cast<Program*>(value);
    if (!program) throw ZMXmsg("Invalid TEQ Program");
    const size_t first = statements.size();
    statements.reserve(first + static_cast<size_t>(program->Count()));
    // One walk of the program's list: indexing it would walk it again for every statement.
    // Statement is final: its exact type is the whole test, cheaper than a cast's search.
    try {
        program->ForEach([&statements](NUVType* element) {
            if (!element || typeid(*element) != typeid(Statement)) throw ZMXmsg("Invalid TEQ Program");
            statements.push_back(static_cast<Statement*>(element));
        });
    } catch (...) {
        statements.resize(first); // a refused program adds no statement
        throw;
    }
    blob.release(); // now owned through the program
    return program;
}

NUVType* TEQProgramTranslator::ExecuteStatement(uint32_t handle, uint32_t methodId, NUVType* argument)
{
    const NUVType& value = *NonNull(argument);
    NUVType* result = nullptr;
    try {
        result = GetMethodResult(handle, methodId, argument);
    } catch (const MappedTEQException& error) {
        result = ErrorResult(value, error.Code(), error.Text());
    } catch (const Except_type& error) {
        result = ErrorResult(value, error.Code(), ZMString());
    }
    if (!result) result = ErrorResult(value, 3, "Unknown error");
    if (!result) throw std::bad_alloc();
    return result;
}

void TEQProgramTranslator::ClearPrograms()
{
    mPrograms.clear();
}

TEQProgramTranslator::ProgramEntry* TEQProgramTranslator::FindProgram(const XL::Request* request) const
{
    const auto found = mPrograms.find(request);
    return found == mPrograms.end() ? nullptr : found->second.get();
}

IRefPtr<XL::Response>& TEQProgramTranslator::GetProgramResponse(IRefPtr<XL::Response>& out, TEQRequest* request)
{
    const TEQMessage& asked = *NonNull(request)->Message();
    NodeMessage& body = const_cast<NodeMessage&>(BodyOf(*request));
    if (body.GetType() == kTypeUseChannel) {
        // The request message itself goes back unchanged.
        out = IRefPtr<XL::Response>(new TEQResponse(request->MessageRef()));
        return out;
    }
    NUV_MessageIncluded* included = body.AsNUV_MessageIncluded();
    const NUV_Message* nuv = included ? included->GetNUV_Message() : nullptr;
    if (!nuv) throw ZMXmsg("Invalid request");
    if (!(nuv->Actions() & kNuvRequest)) throw ZMXmsg("Not a request");

    uint16_t replyActions = static_cast<uint16_t>(nuv->Actions() & ~kNuvRequest);
    XL::ResponseStatus status = mFailureStatus;
    NUV_Message reply;
    if (replyActions & kNuvExecute) {
        auto failed = [&](XL::ResponseStatus outcome) {
            replyActions = static_cast<uint16_t>(replyActions & ~kNuvExecute);
            status = outcome;
            reply.SetResultBytes({});
        };
        try {
            if (status != XL::ResponseOkay) throw status;
            const ProgramEntry* entry = FindProgram(request);
            if (!entry) throw ZMXmsg("Program missing");
            const ResultBuffer buffer;
            NuvWriter writer(buffer.get(), kResultBufferSize);
            for (Statement* statement : entry->statements) {
                const MethodInvocation& call = *statement->invocation;
                NUVType::write(*ExecuteStatement(statement->handle, call.methodId, call.argument), writer);
            }
            if (writer.Size() == 0) throw XL::ResponseBadPacket;
            status = XL::ResponseOkay;
            reply.SetResultBytes({buffer.get(), writer.Size()});
        } catch (XL::ResponseStatus outcome) {
            failed(outcome);
        } catch (const ZMXmsg&) {
            throw;
        } catch (...) {
            failed(XL::ResponseBadPacket);
        }
    } else if (replyActions & kNuvEcho) {
        // A reply carries the program field while its echo bit is set: the program goes back
        // there.
        status = XL::ResponseOkay;
        reply.SetProgramBytes(nuv->ProgramBytes());
    } else {
        status = XL::ResponseOkay;
        replyActions = 0;
    }

    reply.SetActions(replyActions);
    reply.SetPID(nuv->PID());
    reply.SetFrequency(nuv->Frequency());
    reply.SetPriority(nuv->Priority());
    auto replyBody = std::make_unique<NUV_MessageIncluded>(std::move(reply));
    SetNUVStatus(status, *replyBody);

    // The reply takes the body over, so its bytes are not copied once more.
    IRefPtr<TEQMessage> message(new VSINMessage);
    message->Header().Assign(asked.Header());
    message->SetBody(std::move(replyBody));
    VSIN_Header& header = message->Header();
    header.SwapAddresses();
    header.SetFlags(static_cast<uint8_t>((header.Flags() & ~VSIN_Flags::Request) | VSIN_Flags::Nakable));
    IRefPtr<TEQResponse> response(new TEQResponse(message));
    response->SetStatus(status);
    out = response;
    return out;
}

} // namespace XLTEQ
