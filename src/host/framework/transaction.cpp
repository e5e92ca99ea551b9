// XL::Transaction: request and response slots, and the parent-chain getters.
#include "transaction.h"

#include "enginefactory.h"
#include "translatortable.h"
#include "zmxmsg.h"

namespace XL {

Transaction::Transaction(IRefPtr<Transaction> parent) : mParent(std::move(parent)) {}

Transaction::~Transaction()
{
    while (!mRequests.empty()) mRequests.pop_back();
    while (!mResponses.empty()) mResponses.pop_back();
    mParent = nullptr;
}

int32_t Transaction::GetDeviceID()
{
    if (!mParent) throw ZMXmsg("Device ID unavailable");
    return mParent->GetDeviceID();
}

void Transaction::GetDeviceType(ZMString& out)
{
    if (!mParent) throw ZMXmsg("Device Type unavailable");
    mParent->GetDeviceType(out);
}

uint16_t Transaction::GetProtocolID()
{
    TranslatorEntry entry;
    if (!TranslatorTable::Lookup(static_cast<uint16_t>(GetTranslatorID()), entry)) return 0;
    return entry.ProtocolID;
}

int32_t Transaction::GetTranslatorID()
{
    if (!mParent) throw ZMXmsg("TranslatorID unavailable");
    return mParent->GetTranslatorID();
}

void Transaction::GetTranslatorName(ZMString& out)
{
    if (!mParent) throw ZMXmsg("TranslatorName unavailable");
    mParent->GetTranslatorName(out);
}

void Transaction::AddRequest(IRefPtr<Request> request)
{
    if (!request) return;
    mRequests.push_back(std::move(request));
    mResponses.emplace_back();
}

void Transaction::SetResponse(int32_t index, IRefPtr<Response> response)
{
    if (index < 0 || static_cast<size_t>(index) >= mResponses.size())
        throw ZMXmsg("Response index out of range");
    mResponses[static_cast<size_t>(index)] = std::move(response);
}

Transaction& Transaction::GetOrigin()
{
    Transaction* root = this;
    while (root->mParent) root = root->mParent.get();
    return *root;
}

IRefPtr<Engine> Transaction::GetEngine()
{
    IRefPtr<Engine> engine;
    CreateEngineFor(*this, engine);
    return engine;
}

} // namespace XL
