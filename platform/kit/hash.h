// Utility-library byte hash (32-bit, seeded).  Equal bytes hash alike.
#ifndef KIT_HASH_H
#define KIT_HASH_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// A null byte pointer hashes as zero bytes.
uint32_t kt_hash_n_bytes(uint32_t seed, size_t count, const void* bytes);

#ifdef __cplusplus
}
#endif

#endif
