// XL::Translator: the passes that split a transaction into sub-transactions.
#include "translator.h"

#include "zmxmsg.h"

#include <atomic>
#include <string>

namespace XL {
namespace {

constinit std::atomic<uint32_t> gMaxPasses{Translator::kDefaultMaxPasses};

} // namespace

void Translator::SetMaxPasses(uint32_t passes)
{
    gMaxPasses.store(passes, std::memory_order_relaxed);
}

uint32_t Translator::MaxPasses()
{
    return gMaxPasses.load(std::memory_order_relaxed);
}

bool Translator::ProcessTransaction(Transaction& outer)
{
    BeginTranslation(outer);
    TranslateRequests(outer);
    OnTranslated(outer);
    DeliverResponses(outer);
    OnDelivered(outer);
    return true;
}

void Translator::BeginTranslation(Transaction&)
{
    mDone.clear();
}

IRefPtr<Transaction> Translator::BuildTransaction(Transaction& outer)
{
    IRefPtr<Transaction> sub;
    // Position RequestCount() stands for the null request. The count is read on every step:
    // a translator may add requests to the outer transaction while it is offered them.
    for (size_t i = 0; i <= outer.RequestCount(); ++i) {
        Request* request = i < outer.RequestCount() ? outer.GetRequest(i) : nullptr;
        if (IsRequestDone(request)) continue;
        AddRequestToTransaction(request, outer, sub);
        if (sub && sub->IsComplete()) break;
    }
    return sub;
}

void Translator::TranslateRequests(Transaction& outer)
{
    const uint32_t limit = MaxPasses() > 0 ? MaxPasses() : 1;
    uint32_t passes = 0;
    for (IRefPtr<Transaction> sub = BuildTransaction(outer); sub; sub = BuildTransaction(outer)) {
        if (++passes > limit)
            throw ZMXmsg(ZMString("Translation did not finish within ") + std::to_string(limit).c_str() +
                         " passes");
        {
            IRefPtr<Engine> engine = sub->GetEngine();
            NonNull(engine.get())->ProcessTransaction(*sub);
        }
        ProcessTransactionResults(*sub, outer);
    }
}

void Translator::DeliverResponses(Transaction& outer)
{
    for (size_t i = 0; i < outer.RequestCount(); ++i) {
        IRefPtr<Response> response;
        GetResponse(response, outer.GetRequest(i));
        if (response) outer.SetResponse(static_cast<int32_t>(i), response);
    }
}

void Translator::ProcessTransactionResults(Transaction& sub, Transaction&)
{
    for (size_t i = 0; i < sub.RequestCount(); ++i) {
        Request* request = sub.GetRequest(i);
        if (request) ProcessResult(request, sub.GetResponse(i));
    }
}

bool Translator::IsRequestDone(Request* request)
{
    return mDone.contains(request);
}

void Translator::MarkRequestDone(Request* request)
{
    mDone.insert(request);
}

} // namespace XL
