#include "engine_fixture.h"
#include "ry/testing.h"

// Each case runs statements in a fresh instance and shows one expression.
TEST_F(EngineTest, ScriptCodeComputesWhatTheLanguageSays) {
  struct Case {
    const char* statements;
    const char* expression;
    const char* shown;
  } cases[] = {
      {"", "1 + 2 * 3 - 8 / 4", "5"},
      {"", "-2^2", "-4"},
      {"", "[1 2; 3 4] * [1; 1]", "3\n7"},
      {"", "[1 2 3] .* [4 5 6]", "4  10  18"},
      {"", "[1 2 3]'", "1\n2\n3"},
      {"", "(1:3) == [1 5 3]", "1  0  1"},
      {"", "~[1 0] | [0 0]", "0  1"},
      {"", "10:-3:1", "10  7  4  1"},
      {"", "size(zeros(2, 3))", "2  3"},
      {"", "['ab', 'cd']", "abcd"},
      {"", "size(['ab'; 'cd'])", "2  2"},
      {"", "num2str(3.14159)", "3.1416"},
      {"", "sprintf('%s-%d|', 'a', 1, 'b', 2)", "a-1|b-2|"},
      {"", "sprintf('%c%c%%', 72, 105)", "Hi%"},
      {"", "strcmp('abc', 'abc') && ~strcmp('abc', 'abd')", "1"},
      {"x = 0; if x, y = 1; elseif x == 0, y = 2; else, y = 3; end", "y", "2"},
      {"t = 0; for k = 1:4, t = t + k; end", "t", "10"},
      {"t = 0; for k = 1:10, if k > 3, break; end, t = t + k; end", "t", "6"},
      {"t = 0; for k = 1:5, if k == 1 || k == 3 || k == 5, continue; end, t = t + k; end", "t", "6"},
      {"n = 1; while n < 100, n = n * 3; end", "n", "243"},
      {"v = []; for k = 1:3, v(end + 1) = k * k; end", "v", "1  4  9"},
      {"m = zeros(2); m(2, 1) = 5; m(1, 3) = 7;", "m", "0  0  7\n5  0  0"},
      {"m = [1 2; 3 4];", "m(end, :)", "3  4"},
      {"m = [1 2; 3 4];", "m(:)'", "1  3  2  4"},
      {"c = {1, 'two'}; c{3} = [3 3];", "c{2}", "two"},
      {"c = {1, 'two', [3 3]};", "numel(c)", "3"},
      {"c = {1, 2}; c(2) = {'x'}; c(4) = {5};", "c{2}", "x"},
      {"s.name = 'x'; s.size = 2; s.size = s.size + 1;", "s.size", "3"},
      {"s = struct('a', 1, 'b', 'text');", "s.b", "text"},
      {"global g; g = 5; clear_me = 1;", "g", "5"},
      {"x = 3;", "exist('x')", "1"},
      {"", "exist('nothing_named_so')", "0"},
      {"", "exist('disp')", "5"},
      {"", "class(true)", "logical"},
      {"", "eval('1 + 41')", "42"},
      {"eval('z = 9;');", "z", "9"},
      {"", "isempty([]) && isempty('')", "1"},
      {"a = 'it''s';", "length(a)", "4"},
  };
  for (const Case& c : cases) {
    qobInstance* q = make();
    if (*c.statements) {
      ASSERT_TRUE(q->EvalString(c.statements)) << c.statements << ": " << q->GetLastError();
    }
    EXPECT_EQ(value(q, c.expression), c.shown) << c.statements << " | " << c.expression;
  }
}

TEST_F(EngineTest, FunctionFilesTakeVariableArgumentsAndLocalFunctions) {
  write("stats.q",
        "function [n, a, b] = stats(varargin)\n"
        "n = nargin;\n"
        "a = scaled(varargin{1}, 1);\n"
        "if nargout > 2, b = scaled(varargin{2}, 2); end\n"
        "function y = scaled(x, k)\n"
        "y = x * k;\n");
  qobInstance* q = make();
  run(q, "[n, a, b] = stats(10, 20, 30);");
  EXPECT_EQ(value(q, "[n a b]"), "3  10  40");
  EXPECT_EQ(value(q, "stats(5)"), "1");
  EXPECT_EQ(value(q, "exist('scaled')"), "0") << "a local function is not visible outside its file";
}

TEST_F(EngineTest, RunTimeErrorsAreClearMessages) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"undefined_thing + 1", "Undefined function or variable 'undefined_thing'."},
      {"[1 2] + [1 2 3]", "Matrix dimensions must agree."},
      {"x = [1 2 3]; x(4)", "Index exceeds matrix dimensions."},
      {"x = [1 2 3]; x(0)", "Subscript indices must either be real positive integers or logicals."},
      {"x = [1 2 3]; x(1.5)", "Subscript indices must either be real positive integers or logicals."},
      {"[1 2] || 1", "Operands to the || and && operators must be convertible to logical scalar values."},
      {"s = 1; s.f", "Attempt to reference field of non-structure array."},
      {"c = 1; c{1}", "Cell contents reference from a non-cell array object."},
      {"[1 2; 3]", "Dimensions of matrices being concatenated are not consistent."},
      {"m = eye_missing(3)", "Undefined function or variable 'eye_missing'."},
      {"x = []; x(1e9) = 1;", "Maximum variable size allowed by the program is exceeded."},
      {"z = zeros(1e10, 1e10);", "Maximum variable size allowed by the program is exceeded."},
      {"r = 1:1e12;", "Maximum variable size allowed by the program is exceeded."},
  };
  qobInstance* q = make();
  for (const Case& c : cases) {
    EXPECT_FALSE(q->EvalString(c.text)) << c.text;
    EXPECT_STREQ(q->GetLastError(), c.message) << c.text;
  }
}

TEST_F(EngineTest, UnboundedRecursionStopsWithAnError) {
  write("forever.q", "function forever(n)\nforever(n + 1);\n");
  qobInstance* q = make();
  EXPECT_FALSE(q->EvalString("forever(1)"));
  EXPECT_NE(std::string(q->GetLastError()).find("recursion limit"), std::string::npos);
}

TEST_F(EngineTest, SearchPathAndCurrentDirectoryFollowScriptCommands) {
  write("lib/helper.q", "function y = helper\ny = 'found';\n");
  write("elsewhere/local.q", "function y = local\ny = 'here';\n");
  qobInstance* q = make();
  std::string lib = dir() + "\\lib";
  EXPECT_EQ(value(q, "exist('helper')"), "0");
  run(q, "addpath('" + lib + "');");
  EXPECT_EQ(value(q, "helper"), "found");
  const char* const* path = q->GetPath();
  ASSERT_NE(path[0], nullptr);
  EXPECT_EQ(std::string(path[0]), lib) << "addpath puts a directory first";
  EXPECT_EQ(std::string(path[1]), dir());
  EXPECT_EQ(path[2], nullptr);
  run(q, "rmpath('" + lib + "');");
  EXPECT_EQ(value(q, "exist('helper')"), "0");

  run(q, "cd('" + dir() + "'); cd('elsewhere');");
  EXPECT_EQ(std::string(q->GetCWD()), dir() + "\\elsewhere");
  EXPECT_EQ(value(q, "pwd"), dir() + "\\elsewhere");
  EXPECT_EQ(value(q, "local"), "here") << "the current directory is searched first";
  EXPECT_FALSE(q->EvalString("cd('no_such_dir')"));
  EXPECT_EQ(value(q, "exist('" + dir() + "')"), "7");
}

TEST_F(EngineTest, EvaluationLeavesNoArraysBehind) {
  long before = ryLiveHeaderCount();
  write("work.q",
        "function [m, c] = work(n)\n"
        "m = zeros(n); c = {};\n"
        "for k = 1:n, m(k, k) = k; c{k} = {k, 'x'}; c(k) = {m}; end\n"
        "s.a = c; s.b = m(end, :)'; s.a = 1;\n"
        "t = [m; m] * ones_like(n);\n"
        "function y = ones_like(n)\ny = zeros(n, 1) + 1;\n");
  qobInstance* q = make();
  run(q, "[m, c] = work(4); x = m(m > 1); global g; g = c; e = eval('m(2, :)');");
  EXPECT_FALSE(q->EvalString("work(2); undefined_call(m)"));
  detach(q);
  EXPECT_EQ(ryLiveHeaderCount(), before);
}
