// The chunks that destroyed blobs give back, kept for the next blobs: a few in a cache of the
// calling thread, in front of one cache of the whole process.
#pragma once

#include <cstdint>

namespace BlobChunks {

// A chunk of size bytes: a kept one of exactly that size when there is one, else a new one from
// the heap. Throws std::bad_alloc when the heap has none.
unsigned char* Take(uint32_t size);
// Keeps chunk (of size bytes) for a later Take as the newest chunk of the calling thread's
// cache; the oldest chunks that cache lets go move on to the process's cache, whose oldest are
// freed. A chunk too large to keep is freed. A null chunk is ignored.
void Give(unsigned char* chunk, uint32_t size);

} // namespace BlobChunks
