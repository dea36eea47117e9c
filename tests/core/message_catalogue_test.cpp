#include "core/message_catalogue.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/message_printing.h"
#include "core/warning_state.h"
#include "kit/messages.h"
#include "zanqob/messages.h"

namespace {

struct Expected {
  uint32_t id;
  std::string key;
  std::string text;
};

// The fixture lists each message as: id key "text", where the text runs from
// the first to the last double quote and \n stands for a newline.
std::vector<Expected> readFixture() {
  std::ifstream in(ZAN_TEST_SOURCE_DIR "/tests/core/message_catalogue_expected.txt");
  std::vector<Expected> all;
  for (std::string line; std::getline(in, line);) {
    size_t space = line.find(' '), first = line.find('"'), last = line.rfind('"');
    if (space == std::string::npos || first == last) {
      ADD_FAILURE() << "bad fixture line: " << line;
      continue;
    }
    Expected e;
    e.id = static_cast<uint32_t>(std::stoul(line.substr(0, space), nullptr, 16));
    e.key = line.substr(space + 1, first - space - 2);
    std::string raw = line.substr(first + 1, last - first - 1);
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
        e.text += '\n';
        ++i;
      } else {
        e.text += raw[i];
      }
    }
    all.push_back(e);
  }
  return all;
}

TEST(MessageCatalogue, EveryIdKeyAndTextIsExact) {
  std::vector<Expected> expected = readFixture();
  const ktMessageTable& table = zanMessageCatalogue();
  ASSERT_EQ(expected.size(), 84u);
  ASSERT_EQ(table.count, expected.size());
  EXPECT_EQ(table.facility, 0x3Cu);
  EXPECT_STREQ(table.end, "");
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].key);
    EXPECT_EQ(table.ids[i], expected[i].id);
    EXPECT_EQ(table.keys[i], expected[i].key);
    EXPECT_EQ(table.texts[i], expected[i].text);
    EXPECT_EQ(zanGetMessageText(static_cast<int>(expected[i].id)), expected[i].text);
  }
}

// Placeholder numbers of a Japanese text, and whether it holds any printf
// conversion; bytes are walked as Shift_JIS so that trail bytes never count.
std::set<int> placeholders(const std::string& text, bool* printfConversion) {
  std::set<int> found;
  *printfConversion = false;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      ++i;
    } else if (c == '%' && i + 1 < text.size()) {
      if (std::isdigit(static_cast<unsigned char>(text[i + 1]))) found.insert(text[i + 1] - '0');
      else *printfConversion = true;
    }
  }
  return found;
}

bool isShiftJis(const std::string& text) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = text;
  std::vector<char> out(text.size() * 4 + 4);
  char* src = &in[0];
  char* dst = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  size_t rc = iconv(cd, &src, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  return rc != static_cast<size_t>(-1) && inLeft == 0;
}

TEST(MessageCatalogue, JapaneseTableCoversEveryIdWithMatchingPlaceholders) {
  const ktMessageTable& english = zanMessageCatalogue();
  const ktLanguageTable& ja = zanJapaneseMessageCatalogue();
  EXPECT_EQ(*ja.facility, english.facility);
  ASSERT_EQ(*ja.count, english.count);
  const std::regex conversion("%[sd]");
  for (uint32_t i = 0; i < english.count; ++i) {
    SCOPED_TRACE(english.keys[i]);
    EXPECT_EQ((*ja.ids)[i], english.ids[i]);
    std::string text = (*ja.texts)[i];
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(isShiftJis(text));
    std::string source = english.texts[i];
    int arguments = static_cast<int>(std::distance(
        std::sregex_iterator(source.begin(), source.end(), conversion), std::sregex_iterator()));
    std::set<int> wanted;
    for (int n = 1; n <= arguments; ++n) wanted.insert(n);
    bool printfConversion = false;
    EXPECT_EQ(placeholders(text, &printfConversion), wanted);
    EXPECT_FALSE(printfConversion);
  }
}

TEST(MessageCatalogue, JapaneseTextsFormatWithTheEnglishArguments) {
  zanGetMessageText(ZANQOB_FILE_COPY_FAILED);  // registers
  ktSetMessageLanguage(ktGetMessageContext(), "ja");
  char buffer[2048];
  int n = kt_sprintm(ktGetMessageContext(), buffer, sizeof buffer, ZANQOB_FILE_COPY_FAILED,
                     "src.txt", "dst.txt", 10, 7);
  ktSetMessageLanguage(ktGetMessageContext(), "en");
  ASSERT_GT(n, 0);
  std::string text = buffer;
  size_t a = text.find("src.txt"), b = text.find("dst.txt"), c = text.find("10"),
         d = text.find(" 7 ");
  EXPECT_TRUE(a < b && b < c && c < d && d != std::string::npos) << text;
}

TEST(MessageCatalogue, RegisteredOnceWhenFirstUsedFromManyThreads) {
  ktMemoryContext* memory = ktGetMemoryContext();
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t] {
      if (t % 3 == 0) zanGetMessageText(ZANQOB_FILE_EMPTY);
      else if (t % 3 == 1) zanSetWarningState("QOB:Test", true);
      else zanPrintErrorMsg(0x3C0006);  // unused id: formats nothing, prints nothing
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(kt_mem_message_table_count(memory), 1);
  EXPECT_EQ(kt_mem_language_table_count(memory, "ja"), 1);
}

}  // namespace
