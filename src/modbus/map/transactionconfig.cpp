// TransactionConfig's look-up of a register block by its start.
#include "transactionconfig.h"

const TransactionConfig::RegisterItem* TransactionConfig::FindByStart(const std::vector<RegisterItem>& list,
                                                                      uint16_t start)
{
    for (const RegisterItem& item : list)
        if (item.start == start) return &item;
    return nullptr;
}
