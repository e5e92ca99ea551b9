// The engine factory seam: the request path (above the framework) installs the function that
// picks an engine for a transaction, and XL::Transaction::GetEngine calls it for every
// sub-transaction a translator builds.
#pragma once

#include "engine.h"
#include "refbase.h"

namespace XL {

class Transaction;

using EngineFactory = void (*)(Transaction& transaction, IRefPtr<Engine>& engine);

// Installs the factory (null removes it) and returns the one it replaces. Safe from any thread.
EngineFactory SetEngineFactory(EngineFactory factory);
// Runs the installed factory; without one throws ZMXmsg "Unsupported transaction".
void CreateEngineFor(Transaction& transaction, IRefPtr<Engine>& engine);

} // namespace XL
