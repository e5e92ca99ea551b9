// XL::Transaction: the requests of one unit of work, one response slot per request, and the
// transaction it was split from. A host request's transaction has no parent and knows the
// device and the translator; a sub-transaction asks its parent for them. Transactions live on
// the heap and are shared through IRefPtr (a sub-transaction holds its parent).
#pragma once

#include "engine.h"
#include "refbase.h"
#include "requestresponse.h"
#include "zmstring.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace XL {

class Transaction : public RefBase {
public:
    explicit Transaction(IRefPtr<Transaction> parent = nullptr);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // Releases the requests last to first, then the responses last to first, then the parent.
    ~Transaction() override;

    // The device, protocol and translator of the work. Without a parent each throws ZMXmsg
    // "<what> unavailable"; a host request's transaction overrides them.
    virtual int32_t GetDeviceID();
    virtual void GetDeviceType(ZMString& out);
    // The ProtocolID of the Translator table row of GetTranslatorID(); 0 without such a row.
    virtual uint16_t GetProtocolID();
    virtual int32_t GetTranslatorID();
    virtual void GetTranslatorName(ZMString& out);

    // Appends the request with an empty response slot; a null request is ignored.
    virtual void AddRequest(IRefPtr<Request> request);
    // Stores the response in slot index (a null response empties the slot); an index not below
    // the number of slots throws ZMXmsg "Response index out of range".
    virtual void SetResponse(int32_t index, IRefPtr<Response> response);

    size_t RequestCount() const { return mRequests.size(); }
    // Request or response i; null when i is out of range or the slot is empty.
    Request* GetRequest(size_t i) const { return i < mRequests.size() ? mRequests[i].get() : nullptr; }
    Response* GetResponse(size_t i) const
    {
        return i < mResponses.size() ? mResponses[i].get() : nullptr;
    }

    // Set by a translator when the sub-transaction it is building takes no more requests.
    bool IsComplete() const { return mComplete; }
    void SetComplete(bool complete) { mComplete = complete; }

    Transaction* GetParent() const { return mParent.get(); }
    // The root of the parent chain (this transaction when it has none).
    Transaction& GetOrigin();
    // A new engine for this transaction, made by the installed engine factory.
    IRefPtr<Engine> GetEngine();

private:
    bool mComplete = false;
    std::vector<IRefPtr<Request>> mRequests;
    std::vector<IRefPtr<Response>> mResponses;
    IRefPtr<Transaction> mParent;
};

} // namespace XL
