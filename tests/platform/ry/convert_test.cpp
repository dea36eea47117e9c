/*
 * Checks ryConvertBufferToType on flat buffers in two ways. A slow reference converts one element
 * at a time through an exact long double, and its results are compared with the library's for each
 * pair of plain classes on random and edge inputs. Hand-picked values then state the rounding,
 * saturation and logical rules outright, so an error shared by both implementations would still
 * show. The last test covers refused arguments and the empty conversion.
 */
#include "platform/ry/ry_fixture.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

class Convert : public RyTest {};

// Twelve classes, so the pairwise test covers 144 combinations, including each class to itself.
constexpr ryClassID kPlainClasses[] = {ryLOGICAL_CLASS, ryCHAR_CLASS,   ryDOUBLE_CLASS, rySINGLE_CLASS,
                                       ryINT8_CLASS,    ryUINT8_CLASS,  ryINT16_CLASS,  ryUINT16_CLASS,
                                       ryINT32_CLASS,   ryUINT32_CLASS, ryINT64_CLASS,  ryUINT64_CLASS};

// Meant for the plain classes only: the default of 8 serves double and the 64-bit integers, but
// would also be given for a cell or struct.
size_t sizeOf(ryClassID id) {
  switch (id) {
    case ryLOGICAL_CLASS: case ryINT8_CLASS: case ryUINT8_CLASS: return 1;
    case ryCHAR_CLASS: case ryINT16_CLASS: case ryUINT16_CLASS: return 2;
    case rySINGLE_CLASS: case ryINT32_CLASS: case ryUINT32_CLASS: return 4;
    default: return 8;
  }
}

bool isFloat(ryClassID id) { return id == ryDOUBLE_CLASS || id == rySINGLE_CLASS; }

// The exact value of one element: every double, single and 64-bit integer
// fits a long double here, so the reference rounds only once.
struct Exact {
  // When nan is set, v is not a usable number, so readers test nan first.
  bool nan;
  long double v;
};

template <class T>
T load(const unsigned char* p) {
  T v;
  // Copying the bytes avoids alignment and aliasing trouble, since p points into a byte buffer.
  std::memcpy(&v, p, sizeof v);
  return v;
}

Exact read(ryClassID id, const unsigned char* p) {
  switch (id) {
    // A nonzero byte counts as 1, so a stored 2 converts to 1. Conversions within the logical
    // class never get here, because reference copies their bytes.
    case ryLOGICAL_CLASS: return {false, *p ? 1.0L : 0.0L};
    case ryCHAR_CLASS: return {false, static_cast<long double>(load<uint16_t>(p))};
    case ryDOUBLE_CLASS: { double d = load<double>(p); return {std::isnan(d), d}; }
    case rySINGLE_CLASS: { float f = load<float>(p); return {std::isnan(f), f}; }
    case ryINT8_CLASS: return {false, static_cast<long double>(load<int8_t>(p))};
    case ryUINT8_CLASS: return {false, static_cast<long double>(load<uint8_t>(p))};
    case ryINT16_CLASS: return {false, static_cast<long double>(load<int16_t>(p))};
    case ryUINT16_CLASS: return {false, static_cast<long double>(load<uint16_t>(p))};
    case ryINT32_CLASS: return {false, static_cast<long double>(load<int32_t>(p))};
    case ryUINT32_CLASS: return {false, static_cast<long double>(load<uint32_t>(p))};
    case ryINT64_CLASS: return {false, static_cast<long double>(load<int64_t>(p))};
    default: return {false, static_cast<long double>(load<uint64_t>(p))};
  }
}

template <class T>
void storeInteger(const Exact& e, unsigned char* out) {
  T v = 0;
  if (!e.nan) {
    long double r = std::roundl(e.v);  // halves away from zero
    long double lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
    // The cast runs only for values strictly between the limits, as casting an out-of-range
    // floating value is undefined. For int8_t, 127.5 rounds to 128 and is clamped to 127; NaN
    // skips this and stays 0.
    v = r <= lo ? std::numeric_limits<T>::min() : r >= hi ? std::numeric_limits<T>::max() : static_cast<T>(r);
  }
  std::memcpy(out, &v, sizeof v);
}

// One element by the rules, written independently of the library's loops.
void reference(ryClassID to, ryClassID from, const unsigned char* in, unsigned char* out) {
  // The same class is a plain byte copy, with no normalising of logical bytes or NaN bits.
  if (to == from) {
    std::memcpy(out, in, sizeOf(to));
    return;
  }
  Exact e = read(from, in);
  switch (to) {
    // Negative zero compares equal to 0 and gives 0, while NaN gives 1.
    case ryLOGICAL_CLASS: *out = (e.nan || e.v != 0) ? 1 : 0; return;
    case ryDOUBLE_CLASS: { double d = e.nan ? NAN : static_cast<double>(e.v); std::memcpy(out, &d, 8); return; }
    case rySINGLE_CLASS: { float f = e.nan ? NAN : static_cast<float>(e.v); std::memcpy(out, &f, 4); return; }
    case ryCHAR_CLASS: storeInteger<uint16_t>(e, out); return;
    case ryINT8_CLASS: storeInteger<int8_t>(e, out); return;
    case ryUINT8_CLASS: storeInteger<uint8_t>(e, out); return;
    case ryINT16_CLASS: storeInteger<int16_t>(e, out); return;
    case ryUINT16_CLASS: storeInteger<uint16_t>(e, out); return;
    case ryINT32_CLASS: storeInteger<int32_t>(e, out); return;
    case ryUINT32_CLASS: storeInteger<uint32_t>(e, out); return;
    case ryINT64_CLASS: storeInteger<int64_t>(e, out); return;
    default: storeInteger<uint64_t>(e, out); return;
  }
}

// Floating inputs that sit on the rules' edges: halves, the ends of every
// integer range and just past them, specials.
std::vector<double> edgeDoubles() {
  std::vector<double> v = {0.0, -0.0, NAN, -NAN, INFINITY, -INFINITY, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5,
                           0.49999999999999994, -0.49999999999999994, 1e39, -1e39, 1e300, 5e-324,
                           0x1p52 + 1, 0x1p53 + 1, 1.0 + 0x1p-24, 1.0 + 0x1p-23 + 0x1p-24};
  for (int bits : {7, 8, 15, 16, 31, 32, 63, 64}) {
    double e = std::ldexp(1.0, bits);
    // Eight bits give 256, 255.5, 255, 254.5, 256.5 and 257, on both sides of the uint8 limit. At
    // 63 and 64 bits doubles are too far apart for such offsets, so all six collapse to the power
    // itself.
    for (double d : {e, e - 0.5, e - 1, e - 1.5, e + 0.5, e + 1})
      for (double s : {1.0, -1.0}) v.push_back(s * d);
  }
  return v;
}

void fillRandom(ryClassID id, std::vector<unsigned char>& bytes, size_t count, std::mt19937_64& rng) {
  const size_t size = sizeOf(id);
  // The buffer starts as zeros, which the default case below relies on.
  bytes.assign(count * size, 0);
  const std::vector<double> edges = edgeDoubles();
  for (size_t i = 0; i < count; ++i) {
    unsigned char* p = &bytes[i * size];
    // Drawn before the case is chosen, so the value and the kind of input come from separate
    // draws.
    uint64_t r = rng();
    switch (rng() % 4) {
      case 0:  // raw bits
        std::memcpy(p, &r, size);
        break;
      case 1:  // small numbers and halves
        if (isFloat(id)) {
          // Gives -500000 to 500000 in steps of one half, so about half of the values are ties for
          // rounding.
          double d = static_cast<double>(static_cast<int64_t>(r % 2000001) - 1000000) / 2;
          if (id == rySINGLE_CLASS) { float f = static_cast<float>(d); std::memcpy(p, &f, 4); }
          else std::memcpy(p, &d, 8);
        } else {
          // Ranges from -300 to 300. In a one-byte class the low byte wraps, so 300 is stored as
          // 44.
          int64_t s = static_cast<int64_t>(r % 601) - 300;
          std::memcpy(p, &s, size);  // little-endian: the low bytes
        }
        break;
      case 2:  // edges
        if (isFloat(id)) {
          double d = edges[r % edges.size()];
          if (id == rySINGLE_CLASS) { float f = static_cast<float>(d); std::memcpy(p, &f, 4); }
          else std::memcpy(p, &d, 8);
        } else {
          // 0, all ones, the sign bit alone, everything below it.
          uint64_t pick[] = {0, ~0ULL, 1ULL << (size * 8 - 1), (1ULL << (size * 8 - 1)) - 1, 1, 2};
          // For a one-byte class the shift is 7, so the third and fourth entries give 0x80 and
          // 0x7f, the ends of the signed range.
          std::memcpy(p, &pick[r % 6], size);
        }
        break;
      default:  // zero, which several rules single out
        break;
    }
  }
}

bool sameElement(ryClassID id, const unsigned char* a, const unsigned char* b) {
  // NaNs match whatever their bits. Other values are compared byte by byte, which also tells -0.0
  // from 0.0.
  if (id == ryDOUBLE_CLASS && std::isnan(load<double>(a))) return std::isnan(load<double>(b));
  if (id == rySINGLE_CLASS && std::isnan(load<float>(a))) return std::isnan(load<float>(b));
  return std::memcmp(a, b, sizeOf(id)) == 0;
}

std::string hex(const unsigned char* p, size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  // Runs from the last byte to the first, so a little-endian 1 in two bytes reads 0001.
  for (size_t i = n; i-- > 0;) { s += digits[p[i] >> 4]; s += digits[p[i] & 15]; }
  return s;
}

TEST_F(Convert, EveryPairAgreesWithTheOneElementReference) {
  // The fixed seed repeats the same inputs in each run, so a failure can be reproduced.
  std::mt19937_64 rng(20261229);
  constexpr size_t kCount = 3000;
  std::vector<unsigned char> source, target, expected;
  for (ryClassID from : kPlainClasses) {
    for (ryClassID to : kPlainClasses) {
      fillRandom(from, source, kCount, rng);
      // Filled with a pattern so that an element the library leaves unwritten is unlikely to pass
      // for a result.
      target.assign(kCount * sizeOf(to), 0xAB);
      ASSERT_TRUE(ryConvertBufferToType(target.data(), to, source.data(), from, kCount));
      expected.assign(sizeOf(to), 0);
      for (size_t i = 0; i < kCount; ++i) {
        const unsigned char* in = &source[i * sizeOf(from)];
        reference(to, from, in, expected.data());
        ASSERT_TRUE(sameElement(to, expected.data(), &target[i * sizeOf(to)]))
            << "class " << from << " -> " << to << ", source bytes " << hex(in, sizeOf(from))
            << ": expected " << hex(expected.data(), sizeOf(to)) << ", got "
            << hex(&target[i * sizeOf(to)], sizeOf(to));
      }
    }
  }
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One element converted.
template <class To, class From>
To one(ryClassID to, From value, ryClassID from) {
  // Only addresses reach the library, so the C++ types must have the sizes of the classes named; a
  // larger class would write past out.
  To out{};
  EXPECT_TRUE(ryConvertBufferToType(&out, to, &value, from, 1));
  return out;
}

TEST_F(Convert, RulesThatNaiveRoundingGetsWrong) {
  const double two63 = 0x1p63, two64 = 0x1p64;
  // Adding 0.5 and cutting off would give 1, because the sum rounds up to 1.0.
  EXPECT_EQ(one<int32_t>(ryINT32_CLASS, 0.49999999999999994, ryDOUBLE_CLASS), 0);
  // At this size doubles are whole numbers, and adding 0.5 would be a tie that lands on 2^52 + 2.
  EXPECT_EQ(one<int64_t>(ryINT64_CLASS, 0x1p52 + 1, ryDOUBLE_CLASS), (int64_t{1} << 52) + 1);
  EXPECT_EQ(one<int32_t>(ryINT32_CLASS, 2.5, ryDOUBLE_CLASS), 3);
  EXPECT_EQ(one<int32_t>(ryINT32_CLASS, -2.5, ryDOUBLE_CLASS), -3);
  EXPECT_EQ(one<int16_t>(ryINT16_CLASS, -2.5f, rySINGLE_CLASS), -3);
  // Rounds to 256 first and is then held at 255; -0.7 below rounds to -1 and is held at 0.
  EXPECT_EQ(one<uint8_t>(ryUINT8_CLASS, 255.5, ryDOUBLE_CLASS), 255);
  EXPECT_EQ(one<uint8_t>(ryUINT8_CLASS, -0.7, ryDOUBLE_CLASS), 0);
  // 2^63 is one more than INT64_MAX, so it saturates, whereas the unsigned class below can hold it
  // exactly.
  EXPECT_EQ(one<int64_t>(ryINT64_CLASS, two63, ryDOUBLE_CLASS), INT64_MAX);
  EXPECT_EQ(one<int64_t>(ryINT64_CLASS, -two63, ryDOUBLE_CLASS), INT64_MIN);
  EXPECT_EQ(one<uint64_t>(ryUINT64_CLASS, two64, ryDOUBLE_CLASS), UINT64_MAX);
  EXPECT_EQ(one<uint64_t>(ryUINT64_CLASS, two63, ryDOUBLE_CLASS), uint64_t{1} << 63);
  EXPECT_EQ(one<int8_t>(ryINT8_CLASS, -kInf, ryDOUBLE_CLASS), INT8_MIN);
  EXPECT_EQ(one<uint32_t>(ryUINT32_CLASS, kInf, ryDOUBLE_CLASS), UINT32_MAX);
  EXPECT_EQ(one<int32_t>(ryINT32_CLASS, kNaN, ryDOUBLE_CLASS), 0);
  EXPECT_EQ(one<char16_t>(ryCHAR_CLASS, 65.4, ryDOUBLE_CLASS), u'A');
  EXPECT_TRUE(std::isinf(one<float>(rySINGLE_CLASS, 1e39, ryDOUBLE_CLASS)));
  EXPECT_EQ(one<float>(rySINGLE_CLASS, 1.0 + 0x1p-24, ryDOUBLE_CLASS), 1.0f);  // tie to even
  EXPECT_TRUE(std::isnan(one<float>(rySINGLE_CLASS, kNaN, ryDOUBLE_CLASS)));
  EXPECT_EQ(one<double>(ryDOUBLE_CLASS, (int64_t{1} << 53) + 1, ryINT64_CLASS), 0x1p53);  // tie to even
  // Doubles are 2 apart here, so 2^53 + 3 lies midway between + 2 and + 4 and goes to the even
  // one, + 4.
  EXPECT_EQ(one<double>(ryDOUBLE_CLASS, (int64_t{1} << 53) + 3, ryINT64_CLASS), 0x1p53 + 4);
  EXPECT_EQ(one<double>(ryDOUBLE_CLASS, UINT64_MAX, ryUINT64_CLASS), two64);
  // Integer sources are clamped as well: -1 becomes 0, not the 65535 that copying the bits would
  // give.
  EXPECT_EQ(one<char16_t>(ryCHAR_CLASS, int8_t{-1}, ryINT8_CLASS), 0);
  EXPECT_EQ(one<int8_t>(ryINT8_CLASS, char16_t{200}, ryCHAR_CLASS), INT8_MAX);
  EXPECT_EQ(one<int8_t>(ryINT8_CLASS, int32_t{300}, ryINT32_CLASS), INT8_MAX);
  EXPECT_EQ(one<int64_t>(ryINT64_CLASS, UINT64_MAX, ryUINT64_CLASS), INT64_MAX);
  EXPECT_EQ(one<uint32_t>(ryUINT32_CLASS, int64_t{-5}, ryINT64_CLASS), 0u);
  EXPECT_EQ(one<int64_t>(ryINT64_CLASS, INT64_MIN, ryINT64_CLASS), INT64_MIN);
}

TEST_F(Convert, LogicalRules) {
  EXPECT_EQ(one<uint8_t>(ryLOGICAL_CLASS, -0.0, ryDOUBLE_CLASS), 0);
  EXPECT_EQ(one<uint8_t>(ryLOGICAL_CLASS, kNaN, ryDOUBLE_CLASS), 1);
  EXPECT_EQ(one<uint8_t>(ryLOGICAL_CLASS, 0.25f, rySINGLE_CLASS), 1);
  EXPECT_EQ(one<uint8_t>(ryLOGICAL_CLASS, int16_t{256}, ryINT16_CLASS), 1);  // no truncation to a byte
  EXPECT_EQ(one<uint8_t>(ryLOGICAL_CLASS, uint8_t{2}, ryLOGICAL_CLASS), 2);  // same class: bytes kept
  EXPECT_EQ(one<double>(ryDOUBLE_CLASS, uint8_t{2}, ryLOGICAL_CLASS), 1.0);
  EXPECT_EQ(one<int8_t>(ryINT8_CLASS, uint8_t{255}, ryLOGICAL_CLASS), 1);
  EXPECT_EQ(one<char16_t>(ryCHAR_CLASS, uint8_t{0}, ryLOGICAL_CLASS), 0);
}

TEST_F(Convert, CountZeroAndUnknownClassesWriteNothing) {
  int32_t sentinel = 0x5A5A5A5A;
  double in = 7;
  // A count of zero succeeds without touching the buffers, so null pointers are accepted too; with
  // a count of 1 a null target is refused.
  EXPECT_TRUE(ryConvertBufferToType(&sentinel, ryINT32_CLASS, &in, ryDOUBLE_CLASS, 0));
  EXPECT_TRUE(ryConvertBufferToType(nullptr, ryINT32_CLASS, nullptr, ryDOUBLE_CLASS, 0));
  for (ryClassID bad : std::vector<ryClassID>{ryUNKNOWN_CLASS, ryCELL_CLASS, rySTRUCT_CLASS, ryVOID_CLASS, ryFUNCTION_CLASS, 42}) {
    // The unsupported class is tried as source and then as target; the sentinel shows at the end
    // that neither call wrote.
    EXPECT_FALSE(ryConvertBufferToType(&sentinel, ryINT32_CLASS, &in, bad, 1)) << bad;
    EXPECT_FALSE(ryConvertBufferToType(&sentinel, bad, &in, ryDOUBLE_CLASS, 1)) << bad;
  }
  EXPECT_FALSE(ryConvertBufferToType(nullptr, ryINT32_CLASS, &in, ryDOUBLE_CLASS, 1));
  EXPECT_EQ(sentinel, 0x5A5A5A5A);
}

}  // namespace
