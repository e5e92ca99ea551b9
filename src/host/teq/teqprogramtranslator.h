// XLTEQ::TEQProgramTranslator: answers NUV program requests. During translation it decodes
// each execute request's program and lets its subclass turn every statement into device work
// (GetTargetRequests); once the responses are in, it executes every statement again to collect
// its result (GetMethodResult), encodes the results and answers with a NUV reply. Subclasses
// say where the requests go and where the results come from.
#pragma once

#include "nodemessage.h"
#include "nuvprogram.h"
#include "refbase.h"
#include "requestresponse.h"
#include "responsestatus.h"
#include "statement.h"
#include "teqtranslator.h"
#include "transaction.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class NUVType;
class RegisteredMemoryBlob;

namespace XLTEQ {

class TEQRequest;

class TEQProgramTranslator : public Translator {
public:
    // The results of one execute request go into a buffer of this many bytes.
    static constexpr size_t kResultBufferSize = 65536;
    // The most calls of GetTargetRequests for one statement in one pass before the request is
    // ended with ZMXmsg "Statement translation did not complete" (an implementation that
    // neither finishes the statement nor completes the sub-transaction).
    static constexpr int32_t kMaxTargetCalls = 1000;

    TEQProgramTranslator();
    ~TEQProgramTranslator() override;

    // Failure status 0, the translated statements forgotten, ClearPrograms, the done set emptied.
    void BeginTranslation(XL::Transaction& outer) override;
    // With a failure status set, marks every request (and the null request) done, so the
    // translation stops; otherwise the TEQ dispatch.
    void AddRequestToTransaction(XL::Request* request, XL::Transaction& outer,
                                 IRefPtr<XL::Transaction>& sub) override;
    // Body type 24: done once CanTranslate. Otherwise the actions must carry the request bit
    // (ZMXmsg "Not a request"); without the execute bit the request is done at once; with it,
    // every statement not yet translated goes through GetTargetRequests until the
    // sub-transaction is complete, and the request is done when every statement is translated.
    void AddProgramRequest(TEQRequest* request, XL::Transaction& outer, IRefPtr<XL::Transaction>& sub) override;
    // The NUV reply: the results of every statement (execute), the program bytes (echo) or no
    // result (other actions), with the NUV status and response status of the outcome.
    IRefPtr<XL::Response>& GetProgramResponse(IRefPtr<XL::Response>& out, TEQRequest* request) override;

    // Puts the device work the statement needs into the sub-transaction (creating it, with
    // outer as parent, while sub is null); true when the statement needs nothing more in this
    // run. On every call an implementation either returns true or marks sub complete.
    virtual bool GetTargetRequests(uint32_t handle, uint32_t methodId, NUVType* argument, XL::Transaction& outer,
                                   IRefPtr<XL::Transaction>& sub) = 0;
    // The statement's result, built in the argument's blob; null when there is none.
    virtual NUVType* GetMethodResult(uint32_t handle, uint32_t methodId, NUVType* argument) = 0;
    // Whether program requests may be translated into sub now; true here.
    virtual bool CanTranslate(XL::Transaction& outer, IRefPtr<XL::Transaction>& sub);

    // Decodes the program of a request body into a new blob and lists its statements in
    // order. ZMXmsg "Missing NUV Message" (not a NUV-carrying body), "Missing TEQ Program" (no
    // NUV message), "Invalid TEQ Program" (the bytes decode to no program, or an element that
    // is not a statement); the codec's exceptions pass on. On failure nothing is kept. The
    // caller owns the returned program's blob (Program::OwningBlob, a RegisteredMemoryBlob).
    static Program* ExtractProgram(const NodeMessage& body, std::vector<Statement*>& statements);
    // One statement's result, never null: GetMethodResult, with MappedTEQException and
    // Except_type turned into an ExceptionType of their code (and text), and a missing result
    // into ExceptionType 3 "Unknown error". Other exceptions pass on.
    NUVType* ExecuteStatement(uint32_t handle, uint32_t methodId, NUVType* argument);
    // Deletes every program entry (its program with the program's blob) and empties the table.
    void ClearPrograms();

protected:
    // The status of the first failed device exchange of this run; ResponseOkay for none.
    XL::ResponseStatus GetFailureStatus() const { return mFailureStatus; }
    void SetFailureStatus(XL::ResponseStatus status) { mFailureStatus = status; }

private:
    // One decoded program and its statements in program order.
    struct ProgramEntry {
        ProgramEntry() = default;
        ProgramEntry(const ProgramEntry&) = delete;
        ProgramEntry& operator=(const ProgramEntry&) = delete;
        ~ProgramEntry();

        Program* program = nullptr; // lives in, and is freed with, its blob
        std::vector<Statement*> statements;
        // Statements are translated in program order, so those whose device work is already in
        // a sub-transaction of this run are the first `translated`: they are skipped when the
        // request is offered again.
        size_t translated = 0;
    };

    ProgramEntry* FindProgram(const XL::Request* request) const;

    std::unordered_map<const XL::Request*, std::unique_ptr<ProgramEntry>> mPrograms;
    XL::ResponseStatus mFailureStatus = XL::ResponseOkay;
};

} // namespace XLTEQ
