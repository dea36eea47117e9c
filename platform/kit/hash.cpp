#include "kit/hash.h"

#include <cstring>

namespace {

uint32_t rotl(uint32_t x, int r) { return (x << r) | (x >> (32 - r)); }

uint32_t mixBlock(uint32_t k) {
  k *= 0xcc9e2d51u;
  k = rotl(k, 15);
  return k * 0x1b873593u;
}

}  // namespace

// 32-bit MurmurHash3: the block loop, the tail and the final avalanche.
extern "C" uint32_t kt_hash_n_bytes(uint32_t seed, size_t count, const void* bytes) {
  if (!bytes) count = 0;
  const unsigned char* p = static_cast<const unsigned char*>(bytes);
  uint32_t h = seed;
  size_t blocks = count / 4;
  for (size_t i = 0; i < blocks; ++i) {
    uint32_t k;
    std::memcpy(&k, p + 4 * i, 4);
    h ^= mixBlock(k);
    h = rotl(h, 13) * 5 + 0xe6546b64u;
  }
  const unsigned char* tail = p + 4 * blocks;
  uint32_t k = 0;
  switch (count & 3) {
    case 3: k ^= static_cast<uint32_t>(tail[2]) << 16; [[fallthrough]];
    case 2: k ^= static_cast<uint32_t>(tail[1]) << 8; [[fallthrough]];
    case 1: k ^= tail[0]; h ^= mixBlock(k);
  }
  h ^= static_cast<uint32_t>(count);
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}
