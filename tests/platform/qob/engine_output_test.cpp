/*
 * Runs short scripts in engine instances and compares the text that reaches the print and error
 * handlers. Ordinary output collects in printed and error output in errors, while the handler test
 * swaps in sinks of its own. Default handlers and a pushed stream stay in force until removed, so
 * the tests that install them also take them away.
 */
#include "engine_fixture.h"
#include "kit/print.h"
#include "plservices/ql_stream.h"

TEST_F(EngineTest, ScriptOutputReachesTheInstancesPrintHandler) {
  write("report.q",
        "function report(n)\n"
        "disp('header')\n"
        "fprintf('%d items, %s\\n', n, 'done');\n"
        "x = n * 2\n"
        "fprintf(2, 'to errors %5.2f\\n', 1.5);\n");
  qobInstance* q = make();
  run(q, "report(3)");
  // The assignment has no semicolon, so its result is echoed: 3 * 2 gives "x = 6".
  EXPECT_EQ(printed, "header\n3 items, done\nx = 6\n");
  // The width of 5 pads 1.50 with one space, hence two spaces in a row.
  EXPECT_EQ(errors, "to errors  1.50\n");
}

TEST_F(EngineTest, ReplacedHandlersTakeOverAndDefaultsServeAnInstanceWithout) {
  qobInstance* q = make();
  std::string other;
  q->SetSimplePrintHandler([&](const char* text) {
    other += text;
    return 0;
  });
  run(q, "disp('moved')");
  EXPECT_EQ(other, "moved\n");
  EXPECT_EQ(printed, "");

  std::string first, second;
  qob::set_default_print_handlers(
      [&](const char* t) {
        first += t;
        return 0;
      },
      [&](const char* t) {
        second += t;
        return 0;
      });
  q->SetSimplePrintHandler(nullptr);
  q->SetSimpleErrorHandler(nullptr);
  EXPECT_FALSE(q->GetSimplePrintHandler());
  run(q, "disp('out'); fprintf(2, 'err');");
  // The default handlers refer to the locals first and second, so they must go before the test
  // returns.
  qob::clear_default_print_handlers();
  EXPECT_EQ(first, "out\n");
  EXPECT_EQ(second, "err");
}

TEST_F(EngineTest, UtilityLibraryPrintingReachesTheActiveInstanceAndCanBeRedirected) {
  qobInstance* q = make();
  ASSERT_EQ(qobInstance::GetQOB(), q);
  ktPrintf("%s=%d\n", "count", 4);
  EXPECT_EQ(printed, "count=4\n");

  // Output meant for the runtime's output stream goes to its error stream
  // while that is pushed onto it.
  QLStream::QLOut.push(QLStream::QLErr);
  ktPrintf("%s\n", "failure text");
  // Flushed while the error stream is still on top, so that text held back cannot come out on the
  // print side.
  QLStream::QLOut.flush();
  QLStream::QLOut.pop();
  ktPrintf("back\n");
  EXPECT_EQ(errors, "failure text\n");
  EXPECT_EQ(printed, "count=4\nback\n");
}

TEST_F(EngineTest, WarningsPrintUnlessSwitchedOffAndAQueriedStateRestores) {
  qobInstance* q = make();
  run(q, "warning('my:id', 'careful %d', 1)");
  EXPECT_EQ(errors, "Warning: careful 1\n");
  errors.clear();
  // s is taken before the switch-off, so passing it to warning later brings back "on".
  run(q, "s = warning('query', 'my:id'); warning('off', 'my:id'); warning('my:id', 'hidden');");
  EXPECT_EQ(errors, "");
  EXPECT_EQ(value(q, "s.state"), "on");
  EXPECT_EQ(value(q, "s.identifier"), "my:id");
  run(q, "t = warning('query', 'my:id');");
  EXPECT_EQ(value(q, "t.state"), "off");
  run(q, "warning(s); warning('my:id', 'visible again');");
  EXPECT_EQ(errors, "Warning: visible again\n");
}
