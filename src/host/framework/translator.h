// XL::Translator: an engine that turns the requests of a transaction into sub-transactions,
// has each one processed by the engine the factory picks for it, feeds the results back, and
// finally gives every outer request its response. Subclasses decide what each request needs
// (AddRequestToTransaction), what each result means (ProcessResult) and what the answer is
// (GetResponse); this base runs the passes.
#pragma once

#include "engine.h"
#include "refbase.h"
#include "requestresponse.h"
#include "transaction.h"

#include <cstdint>
#include <unordered_set>

namespace XL {

class Translator : public Engine {
public:
    // The most sub-transactions one run of TranslateRequests builds before it ends the request
    // with ZMXmsg "Translation did not finish within <n> passes": a translator that never marks
    // its requests done, or a statement that never fits a sub-transaction, must not hold the
    // host's thread forever.
    static constexpr uint32_t kDefaultMaxPasses = 10000;
    // The process-wide cap (kDefaultMaxPasses until set; 0 counts as 1). Safe from any thread.
    static void SetMaxPasses(uint32_t passes);
    static uint32_t MaxPasses();

    ~Translator() override = default;

    // Begin, translate, hook, deliver, hook; always true.
    bool ProcessTransaction(Transaction& outer) override;

    // Empties the done set.
    virtual void BeginTranslation(Transaction& outer);
    // Builds and runs sub-transactions until BuildTransaction has nothing more to do, at most
    // MaxPasses() of them.
    virtual void TranslateRequests(Transaction& outer);
    virtual void OnTranslated(Transaction&) {}
    // Stores GetResponse of each outer request that has one in the outer transaction.
    virtual void DeliverResponses(Transaction& outer);
    virtual void OnDelivered(Transaction&) {}

    // Puts what `request` needs into the sub-transaction being built, creating it (with outer
    // as parent) while `sub` is null, and marks the request done when nothing more is needed.
    // `request` is null once per pass, after all requests: the pass's requests have been offered.
    virtual void AddRequestToTransaction(Request* request, Transaction& outer, IRefPtr<Transaction>& sub) = 0;
    // ProcessResult of each request of the sub-transaction with its response (null if none).
    virtual void ProcessTransactionResults(Transaction& sub, Transaction& outer);
    virtual void ProcessResult(Request* request, Response* response) = 0;
    // The response to one outer request (null for none); returns `out`.
    virtual IRefPtr<Response>& GetResponse(IRefPtr<Response>& out, Request* request) = 0;

    // Membership of the done set; the null request is a member like any other.
    virtual bool IsRequestDone(Request* request);
    virtual void MarkRequestDone(Request* request);

    // One sub-transaction of the current pass: every request not yet done is offered, then the
    // null request; a sub-transaction marked complete ends the pass early. Null when no
    // request put anything into one.
    IRefPtr<Transaction> BuildTransaction(Transaction& outer);

private:
    std::unordered_set<const Request*> mDone;
};

} // namespace XL
