// Syntax tree of the engine's script language.  Nodes are plain records:
// the parser builds them, the evaluator only reads them.
#ifndef QOB_SCRIPT_AST_H
#define QOB_SCRIPT_AST_H

#include <memory>
#include <string>
#include <vector>

namespace qob::script {

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
  enum Kind {
    Number,      // number
    String,      // text
    Ident,       // text: the name
    Colon,       // a bare ':' subscript
    EndIndex,    // 'end' inside a subscript
    Unary,       // text: operator; kids[0]
    Binary,      // text: operator; kids[0], kids[1]
    AndAnd,      // kids[0] && kids[1]
    OrOr,        // kids[0] || kids[1]
    Range,       // kids: start, [step,] stop
    Call,        // kids[0]: callee, kids[1..]: arguments (call or index)
    CellIndex,   // kids[0]: base, kids[1..]: subscripts
    Field,       // kids[0]: base, text: field name
    Transpose,   // kids[0]
    Matrix,      // rows
    CellLiteral  // rows
  };
  Kind kind;
  int line = 0;
  double number = 0;
  std::string text;
  std::vector<ExprPtr> kids;
  std::vector<std::vector<ExprPtr>> rows;

  Expr(Kind k, int l) : kind(k), line(l) {}
};

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

struct IfClause {
  ExprPtr condition;  // null for the final else
  Block body;
};

struct Stmt {
  enum Kind { ExprStmt, Assign, If, For, While, Break, Continue, Return, Global };
  Kind kind;
  int line = 0;
  bool quiet = false;            // ended by ';': no display
  ExprPtr expr;                  // ExprStmt, Assign (value), For (range), While (condition)
  std::vector<ExprPtr> targets;  // Assign: one or more lvalues
  std::vector<IfClause> clauses; // If
  std::string var;               // For: loop variable
  Block body;                    // For, While
  std::vector<std::string> names;  // Global

  Stmt(Kind k, int l) : kind(k), line(l) {}
};

struct Function {
  std::string name;
  int line = 0;
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  Block body;
};

// A parsed file: a function file (functions, the first is the main one) or
// a script (statements run in the caller's workspace).
struct Program {
  std::vector<Function> functions;
  Block script;
  bool isScript() const { return functions.empty(); }
};

}  // namespace qob::script

#endif
