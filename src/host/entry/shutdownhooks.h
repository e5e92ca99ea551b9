// The module's shutdown hooks: work that must finish before the host stops using the module
// (the log buffer's final save, for one). Libraries above the entry register a hook; the
// module's Terminate and its unload run them all.
#pragma once

using ShutdownHook = void (*)() noexcept;

// Adds a hook; a hook already registered is not added again. Safe from any thread.
void RegisterShutdownHook(ShutdownHook hook);
// Runs every hook in the order they were registered. Never throws.
void RunShutdownHooks() noexcept;
