#include "qob/script_parser.h"

#include "qob/script_error.h"
#include "qob/script_lexer.h"

namespace qob::script {
namespace {

constexpr int kMaxNesting = 200;

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

  Program program() {
    Program prog;
    skipSeparators();
    if (isKw("function")) {
      while (isKw("function")) {
        prog.functions.push_back(function());
        skipSeparators();
      }
      if (cur().kind != Token::End) fail("statement after the functions of a function file");
      return prog;
    }
    prog.script = block();
    if (cur().kind != Token::End) fail("unexpected " + describe(cur()));
    return prog;
  }

 private:
  struct DepthGuard {
    explicit DepthGuard(Parser& p) : p_(p) {
      if (++p_.depth_ > kMaxNesting) p_.fail("nesting too deep");
    }
    ~DepthGuard() { --p_.depth_; }
    Parser& p_;
  };

  const Token& cur() const { return t_[p_]; }
  const Token& at(size_t i) const { return t_[i < t_.size() ? i : t_.size() - 1]; }
  void advance() {
    if (cur().kind != Token::End) ++p_;
  }
  bool isOp(const char* op) const { return cur().kind == Token::Op && cur().text == op; }
  bool isKw(const char* kw) const { return cur().kind == Token::Keyword && cur().text == kw; }
  bool isSeparator() const {
    return cur().kind == Token::Newline || cur().kind == Token::End || isOp(",") || isOp(";");
  }

  [[noreturn]] void fail(const std::string& message) const { throw ParseError(cur().line, message); }

  static std::string describe(const Token& t) {
    switch (t.kind) {
      case Token::End:
        return "end of input";
      case Token::Newline:
        return "end of line";
      case Token::String:
        return "string '" + t.text + "'";
      default:
        return "'" + t.text + "'";
    }
  }

  void expectOp(const char* op) {
    if (!isOp(op)) fail(std::string("expected '") + op + "' but found " + describe(cur()));
    advance();
  }
  void expectKw(const char* kw, int openedAt) {
    if (!isKw(kw)) {
      fail(std::string("expected '") + kw + "' for the block opened at line " +
           std::to_string(openedAt) + " but found " + describe(cur()));
    }
    advance();
  }
  std::string expectIdent() {
    if (cur().kind != Token::Ident) fail("expected a name but found " + describe(cur()));
    std::string name = cur().text;
    advance();
    return name;
  }

  void skipSeparators() {
    while (cur().kind == Token::Newline || isOp(",") || isOp(";")) advance();
  }

  Function function() {
    Function fn;
    fn.line = cur().line;
    advance();  // function
    if (isOp("[")) {
      advance();
      while (!isOp("]")) {
        fn.outputs.push_back(expectIdent());
        if (isOp(",")) advance();
      }
      advance();
      expectOp("=");
      fn.name = expectIdent();
    } else {
      std::string first = expectIdent();
      if (isOp("=")) {
        advance();
        fn.outputs.push_back(first);
        fn.name = expectIdent();
      } else {
        fn.name = first;
      }
    }
    if (isOp("(")) {
      advance();
      while (!isOp(")")) {
        fn.inputs.push_back(expectIdent());
        if (!isOp(")")) expectOp(",");
      }
      advance();
    }
    if (!isSeparator()) fail("unexpected " + describe(cur()) + " after the function header");
    fn.body = block();
    if (isKw("end")) advance();
    return fn;
  }

  // Statements up to a keyword that closes or continues a block.
  Block block() {
    DepthGuard guard(*this);
    Block body;
    for (;;) {
      skipSeparators();
      if (cur().kind == Token::End || isKw("end") || isKw("else") || isKw("elseif") ||
          isKw("function"))
        return body;
      body.push_back(statement());
      if (isOp(";")) {
        body.back()->quiet = true;
      } else if (!isSeparator()) {
        fail("unexpected " + describe(cur()));
      }
    }
  }

  StmtPtr statement() {
    DepthGuard guard(*this);
    int line = cur().line;
    if (isKw("if")) return ifStatement();
    if (isKw("for")) return forStatement();
    if (isKw("while")) {
      advance();
      auto s = std::make_unique<Stmt>(Stmt::While, line);
      s->expr = expr();
      s->body = block();
      expectKw("end", line);
      return s;
    }
    for (auto [kw, kind] : {std::pair{"break", Stmt::Break}, std::pair{"continue", Stmt::Continue},
                            std::pair{"return", Stmt::Return}}) {
      if (isKw(kw)) {
        advance();
        return std::make_unique<Stmt>(kind, line);
      }
    }
    if (isKw("global")) {
      advance();
      auto s = std::make_unique<Stmt>(Stmt::Global, line);
      while (cur().kind == Token::Ident) s->names.push_back(expectIdent());
      if (s->names.empty()) fail("expected a name after 'global'");
      return s;
    }
    if (cur().kind == Token::Keyword) fail("unexpected " + describe(cur()));
    if (isOp("[") && isMultiAssignment()) return multiAssignment();
    if (cur().kind == Token::Ident && hasAssignment()) {
      auto s = std::make_unique<Stmt>(Stmt::Assign, line);
      s->targets.push_back(target());
      expectOp("=");
      s->expr = expr();
      return s;
    }
    auto s = std::make_unique<Stmt>(Stmt::ExprStmt, line);
    s->expr = expr();
    return s;
  }

  StmtPtr ifStatement() {
    int line = cur().line;
    auto s = std::make_unique<Stmt>(Stmt::If, line);
    advance();
    IfClause first;
    first.condition = expr();
    first.body = block();
    s->clauses.push_back(std::move(first));
    while (isKw("elseif")) {
      advance();
      IfClause c;
      c.condition = expr();
      c.body = block();
      s->clauses.push_back(std::move(c));
    }
    if (isKw("else")) {
      advance();
      IfClause c;
      c.body = block();
      s->clauses.push_back(std::move(c));
    }
    expectKw("end", line);
    return s;
  }

  StmtPtr forStatement() {
    int line = cur().line;
    auto s = std::make_unique<Stmt>(Stmt::For, line);
    advance();
    bool paren = isOp("(");
    if (paren) advance();
    s->var = expectIdent();
    expectOp("=");
    s->expr = expr();
    if (paren) expectOp(")");
    s->body = block();
    expectKw("end", line);
    return s;
  }

  // +1 for an opening bracket, -1 for a closing one, 0 for anything else.
  static int bracketDelta(const Token& t) {
    if (t.kind != Token::Op) return 0;
    if (t.text == "(" || t.text == "[" || t.text == "{") return 1;
    if (t.text == ")" || t.text == "]" || t.text == "}") return -1;
    return 0;
  }

  static bool endsStatement(const Token& t) {
    return t.kind == Token::End || t.kind == Token::Newline;
  }

  // "[a, b] = ..." rather than a matrix: the bracket's partner is followed by '='.
  bool isMultiAssignment() const {
    int depth = 0;
    for (size_t i = p_; i < t_.size() && !endsStatement(t_[i]); ++i) {
      int delta = bracketDelta(t_[i]);
      depth += delta;
      if (delta < 0 && depth == 0) return at(i + 1).kind == Token::Op && at(i + 1).text == "=";
    }
    return false;
  }

  // A statement "x... = value": an '=' outside any bracket before the end of
  // the statement.
  bool hasAssignment() const {
    int depth = 0;
    for (size_t i = p_; i < t_.size() && !endsStatement(t_[i]); ++i) {
      const Token& t = t_[i];
      if (t.kind != Token::Op) continue;
      depth += bracketDelta(t);
      if (depth == 0 && (t.text == "," || t.text == ";")) return false;
      if (depth == 0 && t.text == "=") return true;
      if (depth < 0) return false;
    }
    return false;
  }

  StmtPtr multiAssignment() {
    auto s = std::make_unique<Stmt>(Stmt::Assign, cur().line);
    advance();  // [
    while (!isOp("]")) {
      s->targets.push_back(target());
      if (isOp(",")) advance();
    }
    advance();
    if (s->targets.empty()) fail("empty assignment target list");
    expectOp("=");
    s->expr = expr();
    return s;
  }

  ExprPtr target() {
    if (cur().kind != Token::Ident) fail("invalid assignment target " + describe(cur()));
    ExprPtr e = postfix();
    if (e->kind == Expr::Transpose) fail("invalid assignment target");
    return e;
  }

  ExprPtr binary(Expr::Kind kind, std::string op, ExprPtr lhs, ExprPtr rhs, int line) {
    auto e = std::make_unique<Expr>(kind, line);
    e->text = std::move(op);
    e->kids.push_back(std::move(lhs));
    e->kids.push_back(std::move(rhs));
    return e;
  }

  ExprPtr expr() {
    DepthGuard guard(*this);
    ExprPtr lhs = andAnd();
    while (isOp("||")) {
      int line = cur().line;
      advance();
      lhs = binary(Expr::OrOr, "||", std::move(lhs), andAnd(), line);
    }
    return lhs;
  }

  ExprPtr andAnd() {
    ExprPtr lhs = elementOr();
    while (isOp("&&")) {
      int line = cur().line;
      advance();
      lhs = binary(Expr::AndAnd, "&&", std::move(lhs), elementOr(), line);
    }
    return lhs;
  }

  template <class Next>
  ExprPtr leftAssoc(std::initializer_list<const char*> ops, Next next) {
    ExprPtr lhs = (this->*next)();
    for (;;) {
      const char* match = nullptr;
      for (const char* op : ops) {
        if (isOp(op)) match = op;
      }
      if (!match) return lhs;
      int line = cur().line;
      advance();
      lhs = binary(Expr::Binary, match, std::move(lhs), (this->*next)(), line);
    }
  }

  ExprPtr elementOr() { return leftAssoc({"|"}, &Parser::elementAnd); }
  ExprPtr elementAnd() { return leftAssoc({"&"}, &Parser::comparison); }
  ExprPtr comparison() {
    return leftAssoc({"==", "~=", "<", "<=", ">", ">="}, &Parser::range);
  }

  ExprPtr range() {
    ExprPtr first = additive();
    if (!isOp(":") || colonEndsSubscript()) return first;
    auto e = std::make_unique<Expr>(Expr::Range, cur().line);
    e->kids.push_back(std::move(first));
    advance();
    e->kids.push_back(additive());
    if (isOp(":")) {
      advance();
      e->kids.push_back(additive());
    }
    return e;
  }

  bool colonEndsSubscript() const {
    const Token& next = at(p_ + 1);
    return next.kind == Token::Op && (next.text == ")" || next.text == ",");
  }

  ExprPtr additive() { return leftAssoc({"+", "-"}, &Parser::multiplicative); }
  ExprPtr multiplicative() { return leftAssoc({"*", "/", ".*", "./", "\\"}, &Parser::unary); }

  // A sign or '~' binds looser than '^' before a power (-2^2 is -4) and
  // tighter after it (2^-1 is 0.5).
  ExprPtr unary() { return prefixed(&Parser::unary, &Parser::power); }
  ExprPtr powerOperand() { return prefixed(&Parser::powerOperand, &Parser::postfix); }

  // Prefix operators, each applied to `self` again, then `rest`.
  ExprPtr prefixed(ExprPtr (Parser::*self)(), ExprPtr (Parser::*rest)()) {
    if (!isOp("-") && !isOp("+") && !isOp("~")) return (this->*rest)();
    DepthGuard guard(*this);
    auto e = std::make_unique<Expr>(Expr::Unary, cur().line);
    e->text = cur().text;
    advance();
    e->kids.push_back((this->*self)());
    return e;
  }

  ExprPtr power() {
    ExprPtr base = postfix();
    while (isOp("^") || isOp(".^")) {
      std::string op = cur().text;
      int line = cur().line;
      advance();
      base = binary(Expr::Binary, op, std::move(base), powerOperand(), line);
    }
    return base;
  }

  ExprPtr postfix() {
    ExprPtr e = primary();
    for (;;) {
      int line = cur().line;
      if (isOp("(") || isOp("{")) {
        bool brace = isOp("{");
        auto call = std::make_unique<Expr>(brace ? Expr::CellIndex : Expr::Call, line);
        call->kids.push_back(std::move(e));
        advance();
        arguments(brace ? "}" : ")", call->kids);
        e = std::move(call);
      } else if (isOp(".") && at(p_ + 1).kind == Token::Ident) {
        advance();
        auto field = std::make_unique<Expr>(Expr::Field, line);
        field->text = cur().text;
        advance();
        field->kids.push_back(std::move(e));
        e = std::move(field);
      } else if (isOp("'") || isOp(".'")) {
        advance();
        auto t = std::make_unique<Expr>(Expr::Transpose, line);
        t->kids.push_back(std::move(e));
        e = std::move(t);
      } else {
        return e;
      }
    }
  }

  void arguments(const char* close, std::vector<ExprPtr>& into) {
    DepthGuard guard(*this);
    ++indexDepth_;
    while (!isOp(close)) {
      if (isOp(":") && at(p_ + 1).kind == Token::Op &&
          (at(p_ + 1).text == close || at(p_ + 1).text == ",")) {
        into.push_back(std::make_unique<Expr>(Expr::Colon, cur().line));
        advance();
      } else {
        into.push_back(expr());
      }
      if (!isOp(close)) expectOp(",");
    }
    --indexDepth_;
    advance();
  }

  ExprPtr primary() {
    DepthGuard guard(*this);
    const Token& t = cur();
    int line = t.line;
    switch (t.kind) {
      case Token::Number: {
        auto e = std::make_unique<Expr>(Expr::Number, line);
        e->number = t.number;
        advance();
        return e;
      }
      case Token::String: {
        auto e = std::make_unique<Expr>(Expr::String, line);
        e->text = t.text;
        advance();
        return e;
      }
      case Token::Ident: {
        auto e = std::make_unique<Expr>(Expr::Ident, line);
        e->text = t.text;
        advance();
        return e;
      }
      case Token::Keyword:
        if (t.text == "end" && indexDepth_ > 0) {
          advance();
          return std::make_unique<Expr>(Expr::EndIndex, line);
        }
        break;
      case Token::Op:
        if (t.text == "(") {
          advance();
          int saved = indexDepth_;
          indexDepth_ = 0;
          ExprPtr inner = expr();
          indexDepth_ = saved;
          expectOp(")");
          return inner;
        }
        if (t.text == "[" || t.text == "{") return matrix(t.text == "{");
        break;
      default:
        break;
    }
    fail("unexpected " + describe(t));
  }

  ExprPtr matrix(bool cell) {
    const char* close = cell ? "}" : "]";
    auto e = std::make_unique<Expr>(cell ? Expr::CellLiteral : Expr::Matrix, cur().line);
    advance();
    int saved = indexDepth_;
    indexDepth_ = 0;
    std::vector<ExprPtr> row;
    for (;;) {
      if (isOp(close) || isOp(";")) {
        if (!row.empty()) e->rows.push_back(std::move(row));
        row.clear();
        if (isOp(close)) break;
        advance();
        continue;
      }
      if (isOp(",")) {
        if (row.empty()) fail("unexpected ','");
        advance();
        continue;
      }
      if (cur().kind == Token::End || cur().kind == Token::Newline)
        fail(std::string("expected '") + close + "' but found " + describe(cur()));
      row.push_back(expr());
      if (!isOp(",") && !isOp(";") && !isOp(close))
        fail(std::string("expected '") + close + "' but found " + describe(cur()));
    }
    advance();
    indexDepth_ = saved;
    return e;
  }

  std::vector<Token> t_;
  size_t p_ = 0;
  int depth_ = 0;
  int indexDepth_ = 0;
};

}  // namespace

Program parseProgram(std::string_view source) { return Parser(tokenize(source)).program(); }

}  // namespace qob::script
