// XL::Engine: anything that processes a transaction: a translator, which splits it into
// sub-transactions, or the host exchange, which sends a serial transaction's packets.
#pragma once

#include "refbase.h"

namespace XL {

class Transaction;

class Engine : public RefBase {
public:
    ~Engine() override = default;

    // Processes the transaction; false means the request failed and gets no reply.
    virtual bool ProcessTransaction(Transaction& transaction) = 0;
};

} // namespace XL
