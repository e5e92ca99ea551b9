// CreateEngine: picks the engine of a transaction. A host request (a VSIN transaction) gets
// the translator its Translator table row names; only the meter translator "KV6240" is
// supported, and it is reached through the factory that its library installs. A serial
// sub-transaction gets the host exchange (LegacyDLIComm). The framework's GetEngine reaches
// this function through the engine factory seam, which this file installs.
#pragma once

#include "engine.h"
#include "refbase.h"

#include <cstdint>
#include <functional>

namespace XL {
class Transaction;
}

// The name of the one translator this module supports.
inline constexpr const char* kMeterTranslatorName = "KV6240";

using MeterTranslatorFactory = std::function<IRefPtr<XL::Engine>(int32_t deviceId)>;

// Installs the factory of the meter translator (an empty one removes it). Without one,
// "KV6240" is refused like any other translator name.
void SetMeterTranslatorFactory(MeterTranslatorFactory factory);

// A new engine for the transaction; throws ZMXmsg "Translator '<name>' not supported by
// <module name>" or "Unsupported transaction".
void CreateEngine(XL::Transaction& transaction, IRefPtr<XL::Engine>& engine);
