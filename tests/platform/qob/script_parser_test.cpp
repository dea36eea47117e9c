/*
 * Parses source text and checks the resulting tree, or the line of the error when the text is
 * malformed. Expressions are compared through a fully bracketed text form, so that grouping is
 * visible in one string; statements are checked field by field. Nothing is executed, so names such
 * as helper or startup need not exist.
 */
#include "qob/script_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "qob/script_error.h"

using namespace qob::script;

namespace {

// A compact rendering of an expression tree, so the tests can state the
// shape the parser must give.
std::string show(const Expr& e) {
  // Joins the children from the given index on with commas. Calls and cell indexing start at 1
  // because child 0 is the thing being indexed.
  auto kids = [&](size_t from) {
    std::string s;
    for (size_t i = from; i < e.kids.size(); ++i) s += (i > from ? "," : "") + show(*e.kids[i]);
    return s;
  };
  switch (e.kind) {
    case Expr::Number: {
      // std::to_string writes six decimals, so 0.5 arrives as 0.500000 and is cut to 0.5, while
      // 1000.000000 first becomes "1000." and then loses its dot. Digits beyond the sixth decimal
      // are not shown.
      std::string n = std::to_string(e.number);
      n.erase(n.find_last_not_of('0') + 1);
      if (n.back() == '.') n.pop_back();
      return n;
    }
    case Expr::String:
      return "'" + e.text + "'";
    case Expr::Ident:
      return e.text;
    case Expr::Colon:
      return ":";
    case Expr::EndIndex:
      return "end";
    case Expr::Unary:
      return "(" + e.text + show(*e.kids[0]) + ")";
    case Expr::Binary:
    case Expr::AndAnd:
    case Expr::OrOr:
      // The brackets come from the tree and not from the source, so 1+2*3 shows as (1+(2*3)).
      return "(" + show(*e.kids[0]) + e.text + show(*e.kids[1]) + ")";
    case Expr::Range:
      return "range(" + kids(0) + ")";
    case Expr::Call:
      return show(*e.kids[0]) + "(" + kids(1) + ")";
    case Expr::CellIndex:
      return show(*e.kids[0]) + "{" + kids(1) + "}";
    case Expr::Field:
      return show(*e.kids[0]) + "." + e.text;
    case Expr::Transpose:
      return show(*e.kids[0]) + "'";
    case Expr::Matrix:
    case Expr::CellLiteral: {
      std::string s = e.kind == Expr::Matrix ? "[" : "{";
      for (size_t r = 0; r < e.rows.size(); ++r) {
        if (r) s += ";";
        for (size_t c = 0; c < e.rows[r].size(); ++c) s += (c ? "," : "") + show(*e.rows[r][c]);
      }
      return s + (e.kind == Expr::Matrix ? "]" : "}");
    }
  }
  return "?";
}

// Expects one statement. With an empty program at(0) throws, since EXPECT_EQ alone would carry on.
std::string firstExpr(const std::string& source) {
  Program p = parseProgram(source);
  EXPECT_EQ(p.script.size(), 1u) << source;
  const Stmt& s = *p.script.at(0);
  return show(*s.expr);
}

// Returns the line carried by the parse error and checks that its message names the same line. If
// the text parses, the test fails and -1 comes back, which matches no real line.
int errorLine(const std::string& source) {
  try {
    parseProgram(source);
  } catch (const ParseError& e) {
    EXPECT_NE(std::string(e.what()).find("line " + std::to_string(e.line())), std::string::npos);
    return e.line();
  }
  ADD_FAILURE() << "no parse error for: " << source;
  return -1;
}

}  // namespace

TEST(ScriptParser, ExpressionsTakeTheLanguagesPrecedenceAndContextRules) {
  // Spacing matters inside brackets: a minus with a space before it and none after starts a new
  // element, so [1 -2] has two elements and [1 - 2] has one. A quote directly after a name
  // transposes it, while one after a space opens a string.
  struct Case {
    const char* source;
    const char* shape;
  } cases[] = {
      {"-2^2", "(-(2^2))"},
      {"2^-1", "(2^(-1))"},
      {"1 + 2 * 3 == 7 && ~b || c", "((((1+(2*3))==7)&&(~b))||c)"},
      {"1:2:10", "range(1,2,10)"},
      {"[1 -2]", "[1,(-2)]"},
      {"[1 - 2]", "[(1-2)]"},
      {"[a' 'b']", "[a','b']"},
      {"[1 2\n 3 4]", "[1,2;3,4]"},
      {"x(end, :)", "x(end,:)"},
      {"c{2}.name(1)", "c{2}.name(1)"},
      {"{1, 'it''s'}", "{1,'it's'}"},
      {"f(1, ...\n  2)", "f(1,2)"},
      {"a ~= b", "(a~=b)"},
      {"1e3 + .5", "(1000+0.5)"},
  };
  for (const Case& c : cases) EXPECT_EQ(firstExpr(c.source), c.shape) << c.source;
}

TEST(ScriptParser, TheStartupCheckIsAnIfWithABareCall) {
  Program p = parseProgram(
      "if (exist('startup','file') == 2) ||...\n   (exist('startup','file') == 6)\n  startup\nend\n");
  ASSERT_EQ(p.script.size(), 1u);
  const Stmt& s = *p.script[0];
  ASSERT_EQ(s.kind, Stmt::If);
  ASSERT_EQ(s.clauses.size(), 1u);
  EXPECT_EQ(show(*s.clauses[0].condition),
            "((exist('startup','file')==2)||(exist('startup','file')==6))");
  ASSERT_EQ(s.clauses[0].body.size(), 1u);
  EXPECT_EQ(show(*s.clauses[0].body[0]->expr), "startup");
  EXPECT_EQ(s.clauses[0].body[0]->line, 3);
}

TEST(ScriptParser, FunctionFilesKeepHeadersBodiesAndLines) {
  // The first function is closed by end and the second by the end of the text; both forms are
  // accepted in one file. A semicolon makes a statement quiet, and the last one has none.
  Program p = parseProgram(
      "% leading comment\n"
      "function [s, p] = sumprod(a, b)\n"
      "s = a + b;\n"
      "[q, r] = helper(a);\n"
      "end\n"
      "function helper\n"
      "x(2) = 3\n");
  ASSERT_EQ(p.functions.size(), 2u);
  const Function& f = p.functions[0];
  EXPECT_EQ(f.name, "sumprod");
  EXPECT_EQ(f.line, 2);
  EXPECT_EQ(f.outputs, (std::vector<std::string>{"s", "p"}));
  EXPECT_EQ(f.inputs, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(f.body.size(), 2u);
  EXPECT_TRUE(f.body[0]->quiet);
  EXPECT_EQ(f.body[1]->kind, Stmt::Assign);
  EXPECT_EQ(f.body[1]->targets.size(), 2u);
  EXPECT_EQ(f.body[1]->line, 4);
  const Function& g = p.functions[1];
  EXPECT_EQ(g.name, "helper");
  ASSERT_EQ(g.body.size(), 1u);
  EXPECT_FALSE(g.body[0]->quiet);
  EXPECT_EQ(show(*g.body[0]->targets[0]), "x(2)");
}

TEST(ScriptParser, ControlFlowNestsAndClosesWithEnd) {
  Program p = parseProgram(
      "for i = 1:3, if i == 2, continue; elseif i > 2, break, else, x = i; end, end\n"
      "while true\n  return\nend\nglobal g h\n");
  ASSERT_EQ(p.script.size(), 3u);
  const Stmt& loop = *p.script[0];
  EXPECT_EQ(loop.kind, Stmt::For);
  EXPECT_EQ(loop.var, "i");
  ASSERT_EQ(loop.body.size(), 1u);
  // One clause each for if, elseif and else; the else is the one with a null condition.
  EXPECT_EQ(loop.body[0]->clauses.size(), 3u);
  EXPECT_EQ(loop.body[0]->clauses[2].condition, nullptr);
  EXPECT_EQ(p.script[1]->kind, Stmt::While);
  EXPECT_EQ(p.script[2]->names, (std::vector<std::string>{"g", "h"}));
}

TEST(ScriptParser, MalformedInputIsAParseErrorWithItsLine) {
  struct Case {
    const char* source;
    int line;
  } cases[] = {
      {"x = 1\ny = (2 + \n", 2},
      {"if x\n  y = 1\n", 2},
      {"x = 'open\n", 1},
      {"a = 1\nb = 2 $ 3\n", 2},
      {"[1, 2\n", 1},
      {"x = 3abc\n", 1},
      {"function f(a\nend\n", 1},
      {"function f\nend\nx = 1\n", 3},
      {"y = [1 2 3}\n", 1},
      {"else\n", 1},
      {"\n\nend\n", 3},
      {"x = = 2", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(errorLine(c.source), c.line) << c.source;
}

TEST(ScriptParser, DeepNestingIsRefusedRatherThanExhaustingTheStack) {
  // Brackets, blocks and prefix operators each nest in their own way, so each gets its own input.
  // Only a positive line is asked for, which the -1 of a successful parse does not meet.
  std::string parens(100000, '(');
  EXPECT_GT(errorLine("x = " + parens + "1"), 0);
  std::string blocks;
  for (int i = 0; i < 5000; ++i) blocks += "if 1\n";
  EXPECT_GT(errorLine(blocks), 0);
  EXPECT_GT(errorLine(std::string(50000, '-') + "1"), 0);
}
