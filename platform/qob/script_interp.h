// The evaluator of the script language, one per instance.  It runs parsed
// programs over native arrays, keeps the call stack for error reports, and
// asks its instance to resolve every name that is neither a variable nor a
// local function.
#ifndef QOB_SCRIPT_INTERP_H
#define QOB_SCRIPT_INTERP_H

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qob/script_ast.h"
#include "qob/script_value.h"

class qobInstance;

namespace qob::script {

struct Workspace {
  std::map<std::string, Value> vars;
  std::set<std::string> globals;
};

struct Frame {
  Workspace* ws;
  const Program* program = nullptr;  // the running file, for its local functions
  std::string name;                  // empty for the base workspace
  std::string file;
  int line = 0;
  int nargin = 0;
  int nargout = 0;
};

struct StackEntry {
  std::string file;
  std::string name;
  int line;
};

class Interp;
using BuiltinFunction = Values (*)(Interp& interp, Values& args, int nargout);
// The engine's built-in functions by name.
const std::map<std::string, BuiltinFunction>& builtinFunctions();

class Interp {
 public:
  explicit Interp(qobInstance& instance);
  ~Interp();

  qobInstance& instance() { return instance_; }

  // Entry points of the instance.  Each starts a fresh error stack.
  Values callTop(const std::string& name, Values args, int nargout);
  Values evalTop(const std::string& text, int nargout);
  // The frames where the last error was raised, innermost first.
  const std::vector<StackEntry>& errorStack() const { return errorStack_; }

  // For built-ins: the calling frame, a call resolved from it, and text
  // run in its workspace.
  Frame& frame() { return *frames_.back(); }
  Values call(const std::string& name, Values args, int nargout);
  Values evalIn(const std::string& text, int nargout);
  Value* lookup(const std::string& name);

 private:
  enum class Flow { Normal, Break, Continue, Return };

  Flow execBlock(const Block& block);
  Flow exec(const Stmt& s);
  void assign(const Expr& target, Value value);
  void display(const std::string& name, const Value& value);

  Value eval(const Expr& e);
  Values evalMulti(const Expr& e, int nargout);
  Values evalArgs(const std::vector<ExprPtr>& kids, size_t from);
  Values evalSubscripts(const Expr& e, const Value& base);
  Value evalRange(const Expr& e);
  Value evalMatrix(const Expr& e);
  Value evalCell(const Expr& e);
  Value fieldOf(const Value& base, const std::string& field);
  Values cellElements(const Value& base, const Values& subs);

  Values invoke(const std::string& name, Values& args, int nargout);
  Values callScriptFunction(const Program& program, const Function& fn, const std::string& file,
                            Values& args, int nargout);
  Values runScriptFile(const Program& program, const std::string& name, const std::string& file,
                       int nargout);
  Values callGateway(const std::string& name, ryGatewayFunction gateway, Values& args, int nargout);

  void captureStack();

  qobInstance& instance_;
  Workspace base_;
  std::vector<Frame*> frames_;
  std::unique_ptr<Frame> baseFrame_;
  // The subscripted value and position while a subscript is evaluated, for
  // 'end'.
  struct EndContext {
    const Value* base;
    size_t position;
    size_t count;
  };
  std::vector<EndContext> endContexts_;
  std::vector<StackEntry> errorStack_;
  bool stackCaptured_ = false;
  int depth_ = 0;
};

// Array operations shared by the evaluator and the built-ins.
Value unaryOp(const std::string& op, const Value& a);
Value binaryOp(const std::string& op, const Value& a, const Value& b);
Value transpose(const Value& a);
// Elements at the 0-based source indices, as a rows x cols array of the
// same class.
Value gather(const Value& base, const std::vector<size_t>& indices, size_t rows, size_t cols);
Value concatenate(const Values& parts, bool horizontal);
// Element si of src into slot di of dst, both of one class; a cell slot
// gets a shared copy and its previous value is destroyed.
void copyElement(ryArray* dst, size_t di, const ryArray* src, size_t si);
Value makeCell(size_t rows, size_t cols);
// A zero-filled (cells: empty) array of the class.
Value makeBlank(ryClassID cls, size_t rows, size_t cols);
// A 1 x 1 struct with these fields and values.
Value makeStruct(const std::vector<std::pair<std::string, Value>>& fields);

}  // namespace qob::script

#endif
