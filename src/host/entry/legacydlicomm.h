// LegacyDLIComm: the engine of a serial transaction. It sends the transaction's packets one
// after another through the host callback of the request they belong to and hands each outcome
// back to the transaction; after a time-out or a lost site the remaining packets that want an
// answer are not sent and take that outcome.
#pragma once

#include "engine.h"

namespace XL {
class Transaction;
}

class LegacyDLIComm : public XL::Engine {
public:
    // The transaction must be an XL::SerialTransaction ("Request not serializable") whose origin
    // is a LegacyDLITransaction ("Do not support transaction of unknown origin"). Always true.
    bool ProcessTransaction(XL::Transaction& transaction) override;
};
