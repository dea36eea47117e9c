// Identifiers as text: generating, writing and reading them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "win/fault_injection.h"
#include "win/guid.h"
#include "win/task_memory.h"
#include "zanqob/guid.h"

namespace {

const GUID kSample = {0x0123ABCDu, 0x4567u, 0x89EFu, {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}};
const char kSampleText[] = "{0123ABCD-4567-89EF-FEDC-BA9876543210}";

std::string bytesOf(const GUID& g) {
  char out[80];
  std::snprintf(out, sizeof out, "%08X %04X %04X %02X%02X %02X%02X%02X%02X%02X%02X", g.Data1,
                g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
                g.Data4[5], g.Data4[6], g.Data4[7]);
  return out;
}

TEST(GuidFromString, Table) {
  const GUID zero{};
  const GUID first3 = {0x0123ABCDu, 0x4567u, 0x89EFu, {}};
  GUID nine = kSample;
  nine.Data1 = 0xFFFFFFFFu;
  GUID notHex = kSample;
  notHex.Data4[0] = notHex.Data4[1] = 0;
  GUID cutInLast = first3;
  cutInLast.Data4[0] = 0xFE;
  const struct {
    const char* text;
    int result;
    GUID expected;
  } cases[] = {
      {kSampleText, 1, kSample},
      {"0123ABCD-4567-89EF-FEDC-BA9876543210", 1, kSample},
      {"0123ABCD 4567 89EF FEDC BA9876543210", 1, kSample},
      {"{0123abcd-4567-89ef-fe dc-ba 98 76-54 32 10}", 1, kSample},
      {"{0123ABCD-4567-89EF}", 0, first3},
      {"{0123ABCD-4567-89EF-FE}", 0, cutInLast},
      {"123456789-4567-89EF-FEDC-BA9876543210", 1, nine},
      {"0x0123ABCD-0x4567-0X89EF-FEDC-BA9876543210", 1, kSample},
      {"0123ABCD-4567-89EF-ZZZZ-BA9876543210}", 1, notHex},
      {"\t-1-+B-+C-+1+2-0x0A0B0C0D0E", 1, {0xFFFFFFFFu, 0xB, 0xC, {1, 2, 0, 0xA, 0xB, 0xC, 0xD, 0xE}}},
      {"FFFFFFFFF0-1FFFF-2FFFF-0000-000000000000", 1, {0xFFFFFFFFu, 0xFFFF, 0xFFFF, {}}},
      {"{ - }-- {", 0, zero},
      {"", 0, zero},
  };
  for (const auto& c : cases) {
    GUID out;
    std::memset(&out, 0xAA, sizeof out);
    EXPECT_EQ(zanGUIDFromString(c.text, &out), c.result) << c.text;
    EXPECT_EQ(bytesOf(out), bytesOf(c.expected)) << c.text;
  }
  GUID out;
  std::memset(&out, 0xAA, sizeof out);
  EXPECT_EQ(zanGUIDFromString(nullptr, &out), 0);
  EXPECT_EQ(bytesOf(out), bytesOf(zero)) << "a null text zeroes the output";
  EXPECT_EQ(zanGUIDFromString(kSampleText, nullptr), 0);
}

// A 48-byte buffer of '#' after one writer call.
std::string written(void (*writer)(const GUID*, char*, std::int32_t), std::int32_t length) {
  char buffer[48];
  std::memset(buffer, '#', sizeof buffer);
  writer(&kSample, buffer, length);
  return std::string(buffer, sizeof buffer);
}

void clsidWriter(const GUID* g, char* buffer, std::int32_t length) { zanCLSIDtochar(g, buffer, length); }
void guidWriter(const GUID* g, char* buffer, std::int32_t length) { zanGUIDtochar(g, buffer, length); }

TEST(GuidToText, LengthsBoundWhatIsWritten) {
  const std::string text = kSampleText;
  const struct {
    std::int32_t length;
    std::string expected;
  } cases[] = {
      {-1, std::string(48, '#')},
      {0, std::string(48, '#')},
      {10, text.substr(0, 10) + std::string(38, '#')},
      {38, text + std::string(10, '#')},
      {39, text + '\0' + std::string(9, '#')},
      {40, text + '\0' + std::string(9, '#')},
  };
  for (auto writer : {clsidWriter, guidWriter}) {
    for (const auto& c : cases) EXPECT_EQ(written(writer, c.length), c.expected) << c.length;
  }
}

TEST(GuidToText, OpenCasesWriteNothing) {
  char buffer[48];
  std::memset(buffer, '#', sizeof buffer);
  zanCLSIDtochar(nullptr, buffer, 48);
  zanGUIDtochar(nullptr, buffer, 48);
  zanCLSIDtochar(&kSample, nullptr, 48);
  zanGUIDtochar(&kSample, nullptr, 48);
  const long live = CoTaskMemLiveBlockCount();
  CoTaskMemFailAllocation(1);
  zanCLSIDtochar(&kSample, buffer, 48);
  EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(48, '#'));
  EXPECT_EQ(CoTaskMemLiveBlockCount(), live);
}

TEST(GenerateGuid, NeedsALengthOf39AndGivesTheBareText) {
  char buffer[48];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(zanGenerateGUID(buffer, 38), nullptr);
  EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(48, '#'));
  ASSERT_EQ(zanGenerateGUID(buffer, 39), buffer);
  const std::string text = buffer;
  ASSERT_EQ(text.size(), 36u);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    EXPECT_TRUE(hyphen ? text[i] == '-' : std::isxdigit(static_cast<unsigned char>(text[i])) &&
                                              !std::islower(static_cast<unsigned char>(text[i])))
        << text;
  }
  EXPECT_EQ(zanGenerateGUID(nullptr, 39), nullptr);
  winFailNextCalls("CoCreateGuid", static_cast<DWORD>(E_FAIL), 1);
  EXPECT_EQ(zanGenerateGUID(buffer, 39), nullptr);
  winResetFaults();
}

TEST(GenerateGuid, TenThousandAreDistinctAndRoundTrip) {
  std::set<std::string> seen;
  for (int i = 0; i < 10000; ++i) {
    char bare[39];
    ASSERT_NE(zanGenerateGUID(bare, sizeof bare), nullptr);
    GUID parsed{};
    ASSERT_EQ(zanGUIDFromString(bare, &parsed), 1) << bare;
    char braced[39];
    zanGUIDtochar(&parsed, braced, sizeof braced);
    ASSERT_EQ(std::string(braced), "{" + std::string(bare) + "}");
    seen.insert(bare);
  }
  EXPECT_EQ(seen.size(), 10000u);
}

}  // namespace
