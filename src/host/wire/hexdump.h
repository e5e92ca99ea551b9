// HexDump: the byte trace of the node-message layer's dumps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>

// Writes count bytes as two lower-case hexadecimal digits each, zero-filled and followed by a
// blank ("00 0a ff "). The stream's own format flags are neither used nor changed.
void HexDump(size_t count, std::ostream& out, const uint8_t* bytes);
