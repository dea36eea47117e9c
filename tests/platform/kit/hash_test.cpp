#include "kit/hash.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Vector {
  const char* text;
  uint32_t seed;
  uint32_t hash;
};

// Published test vectors of the 32-bit MurmurHash3.
TEST(KitHash, MatchesKnownVectors) {
  const Vector vectors[] = {
      {"", 0, 0},
      {"", 1, 0x514E28B7u},
      {"", 0xFFFFFFFFu, 0x81F16F39u},
      {"Hello, world!", 1234, 0xFAF6CDB3u},
      {"The quick brown fox jumps over the lazy dog", 0x9747B28Cu, 0x2FA826CDu},
  };
  for (const Vector& v : vectors)
    EXPECT_EQ(kt_hash_n_bytes(v.seed, std::strlen(v.text), v.text), v.hash) << '"' << v.text << '"';
}

TEST(KitHash, EveryTailLengthAndTheSeedCount) {
  const char bytes[] = "abcdefgh";
  uint32_t seen[8];
  for (size_t n = 0; n < 8; ++n) {
    seen[n] = kt_hash_n_bytes(0, n, bytes);
    for (size_t m = 0; m < n; ++m) EXPECT_NE(seen[m], seen[n]) << m << " vs " << n;
  }
  EXPECT_NE(kt_hash_n_bytes(1, 5, bytes), kt_hash_n_bytes(2, 5, bytes));
  EXPECT_EQ(kt_hash_n_bytes(9, 4, nullptr), kt_hash_n_bytes(9, 0, bytes));
}

}  // namespace
