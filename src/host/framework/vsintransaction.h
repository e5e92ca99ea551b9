// XLTEQ::VSINTransaction: marks a transaction that came from the host as a VSIN message; the
// engine factory picks a translator only for these.
#pragma once

#include "transaction.h"

namespace XLTEQ {

class VSINTransaction : public XL::Transaction {
public:
    using XL::Transaction::Transaction;
    ~VSINTransaction() override = default;
};

} // namespace XLTEQ
