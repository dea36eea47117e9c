#include "qob/script_interp.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "qob/instance.h"
#include "qob/script_error.h"
#include "qob/script_parser.h"
#include "ry/ry.h"

namespace qob::script {
namespace {

constexpr int kMaxCallDepth = 100;

[[noreturn]] void badSubscript() {
  throw ScriptError("ZELCOR:badsubscript",
                    "Subscript indices must either be real positive integers or logicals.");
}

// 0-based positions that one subscript selects; a null value is ':'.
std::vector<size_t> positions(const Value& sub, size_t extent) {
  std::vector<size_t> out;
  if (sub.isNull()) {
    for (size_t i = 0; i < extent; ++i) out.push_back(i);
    return out;
  }
  std::vector<double> n = numbersOf(sub);
  if (ryIsLogical(sub.get())) {
    for (size_t i = 0; i < n.size(); ++i) {
      if (n[i] != 0) out.push_back(i);
    }
    return out;
  }
  for (double d : n) {
    if (!(d >= 1) || d != std::floor(d) || d > 9.0e15) badSubscript();
    out.push_back(static_cast<size_t>(d) - 1);
  }
  return out;
}

struct Selection {
  std::vector<size_t> rowsSel, colsSel;  // two subscripts
  std::vector<size_t> linear;            // one subscript
  bool twoD = false;
};

Selection select(const Value& base, const Values& subs) {
  Selection s;
  if (subs.size() == 1) {
    s.linear = positions(subs[0], numel(base));
    return s;
  }
  if (subs.size() != 2) {
    throw ScriptError("ZELCOR:unsupported", "Only one or two subscripts are supported.");
  }
  s.twoD = true;
  s.rowsSel = positions(subs[0], rows(base));
  s.colsSel = positions(subs[1], cols(base));
  return s;
}

// Reading base(subs): the elements and the shape of the result.
Value indexInto(const Value& base, const Values& subs) {
  if (subs.empty()) return base;
  Selection s = select(base, subs);
  if (s.twoD) {
    size_t r = rows(base);
    std::vector<size_t> idx;
    for (size_t j : s.colsSel) {
      for (size_t i : s.rowsSel) {
        if (i >= r || j >= cols(base)) {
          throw ScriptError("ZELCOR:badsubscript", "Index exceeds matrix dimensions.");
        }
        idx.push_back(i + j * r);
      }
    }
    return gather(base, idx, s.rowsSel.size(), s.colsSel.size());
  }
  size_t k = s.linear.size();
  const Value& sub = subs[0];
  if (sub.isNull()) return gather(base, s.linear, k, 1);
  if (rows(base) == 1 && numel(base) > 0) return gather(base, s.linear, 1, k);
  if (cols(base) == 1 && numel(base) > 0) return gather(base, s.linear, k, 1);
  if (ryIsLogical(sub.get())) return gather(base, s.linear, k, 1);
  return gather(base, s.linear, rows(sub), cols(sub));
}

bool isEmptyDouble(const Value& v) {
  return v.isNull() || (numel(v) == 0 && classOf(v) == ryDOUBLE_CLASS);
}

// base(subs) = rhs, or base{subs} = rhs with brace; the new array.
Value assignInto(const Value& base, const Values& subs, const Value& rhs, bool brace) {
  bool baseCell = !base.isNull() && ryIsCell(base.get());
  if (brace && !baseCell && !isEmptyDouble(base)) {
    throw ScriptError("ZELCOR:cellassign", "Cell contents assignment to a non-cell array object.");
  }
  bool cellTarget = brace || baseCell || (isEmptyDouble(base) && ryIsCell(rhs.get()));
  if (cellTarget && !brace && !ryIsCell(rhs.get())) {
    throw ScriptError("ZELCOR:cellassign", "Conversion to cell from " +
                                              std::string(ryGetClassName(rhs.get())) +
                                              " is not possible.");
  }
  ryClassID cls = cellTarget ? ryCELL_CLASS : classOf(rhs);
  if (!cellTarget && !isEmptyDouble(base) && classOf(base) != cls) cls = ryDOUBLE_CLASS;
  if (!cellTarget && (cls == rySTRUCT_CLASS || cls == ryFUNCTION_CLASS)) {
    throw ScriptError("ZELCOR:unsupported", "Indexed assignment of this class is not supported.");
  }
  Value old = base.isNull() ? (cellTarget ? makeCell(0, 0) : makeEmpty()) : base;
  if (!cellTarget) old = convert(old, cls);
  size_t r = rows(old), c = cols(old);
  Selection s = select(old, subs);
  std::vector<size_t> targets;
  size_t newR = r, newC = c;
  if (s.twoD) {
    for (size_t i : s.rowsSel) newR = std::max(newR, i + 1);
    for (size_t j : s.colsSel) newC = std::max(newC, j + 1);
  } else {
    size_t top = 0;
    for (size_t i : s.linear) top = std::max(top, i + 1);
    if (top > r * c) {
      if (r * c == 0 || r == 1) {
        newR = 1;
        newC = top;
      } else if (c == 1) {
        newR = top;
      } else {
        throw ScriptError("ZELCOR:resize", "In an assignment A(I) = B, a matrix A cannot be resized.");
      }
    }
  }
  checkSize(newR, newC);
  // A blank array of the class and new shape, then the old values in place.
  Value fresh = makeBlank(cellTarget ? ryCELL_CLASS : cls, newR, newC);
  std::vector<size_t> oldIdx, newIdx;
  for (size_t j = 0; j < c; ++j)
    for (size_t i = 0; i < r; ++i) {
      oldIdx.push_back(i + j * r);
      newIdx.push_back(i + j * newR);
    }
  if (s.twoD) {
    for (size_t j : s.colsSel)
      for (size_t i : s.rowsSel) targets.push_back(i + j * newR);
  } else {
    targets = s.linear;  // a grown vector keeps the meaning of linear positions
  }
  size_t count = numel(rhs);
  if (brace) {
    if (targets.size() != 1) {
      throw ScriptError("ZELCOR:cellassign", "Only one cell element may be assigned with braces.");
    }
  } else if (count != 1 && count != targets.size()) {
    throw ScriptError("ZELCOR:numelmismatch",
                      "In an assignment A(I) = B, the number of elements in B and I must be the same.");
  }
  Value src = cellTarget || brace ? rhs : convert(rhs, cls);
  for (size_t k = 0; k < oldIdx.size(); ++k) copyElement(fresh.get(), newIdx[k], old.get(), oldIdx[k]);
  for (size_t k = 0; k < targets.size(); ++k) {
    if (brace) {
      ryArray* previous = ryGetCell_730(fresh.get(), targets[k]);
      rySetCell_730(fresh.get(), targets[k], src.sharedCopy());
      ryDestroyArray(previous);
    } else {
      copyElement(fresh.get(), targets[k], src.get(), count == 1 ? 0 : k);
    }
  }
  return fresh;
}

struct FrameGuard {
  FrameGuard(std::vector<Frame*>& frames, Frame* f, int& depth) : frames_(frames), depth_(depth) {
    if (++depth_ > kMaxCallDepth) {
      --depth_;
      throw ScriptError("ZELCOR:recursionLimit",
                        "Maximum recursion limit of " + std::to_string(kMaxCallDepth) + " reached.");
    }
    frames_.push_back(f);
  }
  ~FrameGuard() {
    frames_.pop_back();
    --depth_;
  }
  std::vector<Frame*>& frames_;
  int& depth_;
};

}  // namespace

Interp::Interp(qobInstance& instance) : instance_(instance), baseFrame_(new Frame{&base_, nullptr, "", "", 0, 0, 0}) {
  frames_.push_back(baseFrame_.get());
}

Interp::~Interp() = default;

Value* Interp::lookup(const std::string& name) {
  Workspace& ws = *frame().ws;
  if (ws.globals.count(name)) {
    auto it = instance_.globals().find(name);
    return it == instance_.globals().end() ? nullptr : &it->second;
  }
  auto it = ws.vars.find(name);
  return it == ws.vars.end() ? nullptr : &it->second;
}

namespace {
void setVariable(Interp& in, const std::string& name, Value value) {
  Workspace& ws = *in.frame().ws;
  if (ws.globals.count(name)) {
    in.instance().globals()[name] = std::move(value);
  } else {
    ws.vars[name] = std::move(value);
  }
}
}  // namespace

Values Interp::callTop(const std::string& name, Values args, int nargout) {
  if (frames_.size() == 1) {
    errorStack_.clear();
    stackCaptured_ = false;
  }
  return call(name, std::move(args), nargout);
}

Values Interp::evalTop(const std::string& text, int nargout) {
  if (frames_.size() == 1) {
    errorStack_.clear();
    stackCaptured_ = false;
  }
  return evalIn(text, nargout);
}

Values Interp::evalIn(const std::string& text, int nargout) {
  // The tree lives for this evaluation only: values never point into it.
  auto program = std::make_unique<Program>(parseProgram(text));
  if (!program->isScript()) {
    throw ScriptError("ZELCOR:FunctionDefinition", "Function definitions are not permitted here.");
  }
  if (nargout > 0) {
    if (program->script.size() != 1 || program->script[0]->kind != Stmt::ExprStmt) {
      throw ScriptError("ZELCOR:eval", "Text evaluated for outputs must be one expression.");
    }
    frame().line = program->script[0]->line;
    return evalMulti(*program->script[0]->expr, nargout);
  }
  execBlock(program->script);
  return {};
}

void Interp::captureStack() {
  if (stackCaptured_) return;
  stackCaptured_ = true;
  errorStack_.clear();
  for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) {
    if (!(*it)->name.empty()) errorStack_.push_back({(*it)->file, (*it)->name, (*it)->line});
  }
}

Interp::Flow Interp::execBlock(const Block& block) {
  for (const StmtPtr& s : block) {
    Flow f = exec(*s);
    if (f != Flow::Normal) return f;
  }
  return Flow::Normal;
}

Interp::Flow Interp::exec(const Stmt& s) {
  frame().line = s.line;
  try {
    switch (s.kind) {
      case Stmt::ExprStmt: {
        const Expr& e = *s.expr;
        bool callLike = (e.kind == Expr::Ident || (e.kind == Expr::Call && e.kids[0]->kind == Expr::Ident)) &&
                        !lookup(e.kind == Expr::Ident ? e.text : e.kids[0]->text);
        if (e.kind == Expr::Ident && !callLike) {
          if (!s.quiet) display(e.text, *lookup(e.text));
          return Flow::Normal;
        }
        Values out = callLike ? evalMulti(e, 0) : Values{eval(e)};
        if (!out.empty() && !out[0].isNull()) {
          setVariable(*this, "ans", out[0]);
          if (!s.quiet) display("ans", out[0]);
        }
        return Flow::Normal;
      }
      case Stmt::Assign: {
        Values values;
        if (s.targets.size() == 1) {
          values.push_back(eval(*s.expr));
        } else {
          values = evalMulti(*s.expr, static_cast<int>(s.targets.size()));
          if (values.size() < s.targets.size()) {
            throw ScriptError("ZELCOR:maxlhs", "Too many output arguments.");
          }
        }
        for (size_t i = 0; i < s.targets.size(); ++i) {
          assign(*s.targets[i], values[i]);
          if (!s.quiet) {
            const Expr* t = s.targets[i].get();
            while (t->kind != Expr::Ident) t = t->kids[0].get();
            display(t->text, *lookup(t->text));
          }
        }
        return Flow::Normal;
      }
      case Stmt::If:
        for (const IfClause& c : s.clauses) {
          if (!c.condition || truthOf(eval(*c.condition))) return execBlock(c.body);
        }
        return Flow::Normal;
      case Stmt::For: {
        Value range = eval(*s.expr);
        size_t r = rows(range), n = r == 0 ? 0 : cols(range);
        for (size_t j = 0; j < n; ++j) {
          std::vector<size_t> idx;
          for (size_t i = 0; i < r; ++i) idx.push_back(i + j * r);
          setVariable(*this, s.var, gather(range, idx, r, 1));
          Flow f = execBlock(s.body);
          if (f == Flow::Break) break;
          if (f == Flow::Return) return f;
          frame().line = s.line;
        }
        return Flow::Normal;
      }
      case Stmt::While:
        while (truthOf(eval(*s.expr))) {
          Flow f = execBlock(s.body);
          if (f == Flow::Break) break;
          if (f == Flow::Return) return f;
          frame().line = s.line;
        }
        return Flow::Normal;
      case Stmt::Break:
        return Flow::Break;
      case Stmt::Continue:
        return Flow::Continue;
      case Stmt::Return:
        return Flow::Return;
      case Stmt::Global:
        for (const std::string& name : s.names) {
          frame().ws->globals.insert(name);
          frame().ws->vars.erase(name);
          instance_.globals().emplace(name, makeEmpty());
        }
        return Flow::Normal;
    }
  } catch (...) {
    captureStack();
    throw;
  }
  return Flow::Normal;
}

void Interp::display(const std::string& name, const Value& value) {
  std::string text = displayText(value);
  bool oneLine = text.find('\n') == text.size() - 1 && text.size() > 1;
  instance_.print(oneLine ? name + " = " + text : name + " =\n" + text);
}

void Interp::assign(const Expr& target, Value value) {
  if (value.isNull()) throw ScriptError("ZELCOR:noValue", "No value to assign.");
  if (target.kind == Expr::Ident) {
    setVariable(*this, target.text, std::move(value));
    return;
  }
  if (target.kids.empty() || target.kids[0]->kind != Expr::Ident) {
    throw ScriptError("ZELCOR:unsupported", "This form of assignment is not supported.");
  }
  const std::string& name = target.kids[0]->text;
  Value* current = lookup(name);
  Value base = current ? *current : Value();
  switch (target.kind) {
    case Expr::Call:
    case Expr::CellIndex: {
      Value forEnd = base.isNull() ? makeEmpty() : base;
      Values subs = evalSubscripts(target, forEnd);
      setVariable(*this, name, assignInto(base, subs, value, target.kind == Expr::CellIndex));
      return;
    }
    case Expr::Field: {
      std::vector<std::pair<std::string, Value>> fields;
      if (!isEmptyDouble(base)) {
        if (!ryIsStruct(base.get()) || numel(base) != 1) {
          throw ScriptError("ZELCOR:fieldassign", "Field assignment to a non-structure array object.");
        }
        for (int f = 0; f < ryGetNumberOfFields(base.get()); ++f) {
          const ryArray* v = ryGetFieldByNumber_730(base.get(), 0, f);
          fields.emplace_back(ryGetFieldNameByNumber(base.get(), f),
                              v ? Value(ryCreateSharedDataCopy(v)) : makeEmpty());
        }
      }
      auto it = std::find_if(fields.begin(), fields.end(),
                             [&](const auto& f) { return f.first == target.text; });
      if (it != fields.end()) {
        it->second = std::move(value);
      } else {
        fields.emplace_back(target.text, std::move(value));
      }
      setVariable(*this, name, makeStruct(fields));
      return;
    }
    default:
      throw ScriptError("ZELCOR:unsupported", "This form of assignment is not supported.");
  }
}

Values Interp::evalSubscripts(const Expr& e, const Value& base) {
  Values subs;
  size_t count = e.kids.size() - 1;
  for (size_t k = 1; k < e.kids.size(); ++k) {
    if (e.kids[k]->kind == Expr::Colon) {
      subs.emplace_back();
      continue;
    }
    endContexts_.push_back({&base, k - 1, count});
    struct Pop {
      std::vector<EndContext>& v;
      ~Pop() { v.pop_back(); }
    } pop{endContexts_};
    subs.push_back(eval(*e.kids[k]));
  }
  return subs;
}

Values Interp::evalArgs(const std::vector<ExprPtr>& kids, size_t from) {
  Values args;
  for (size_t k = from; k < kids.size(); ++k) {
    const Expr& a = *kids[k];
    if (a.kind == Expr::CellIndex) {
      for (Value& v : evalMulti(a, 1)) args.push_back(std::move(v));
    } else if (a.kind == Expr::Colon) {
      args.push_back(makeString(":"));
    } else {
      args.push_back(eval(a));
    }
  }
  return args;
}

Value Interp::fieldOf(const Value& base, const std::string& field) {
  if (!ryIsStruct(base.get())) {
    throw ScriptError("ZELCOR:fieldref", "Attempt to reference field of non-structure array.");
  }
  if (numel(base) != 1) {
    throw ScriptError("ZELCOR:unsupported", "Fields of struct arrays can be read one element at a time.");
  }
  if (ryGetFieldNumber(base.get(), field.c_str()) < 0) {
    throw ScriptError("ZELCOR:nonExistentField", "Reference to non-existent field '" + field + "'.");
  }
  const ryArray* v = ryGetField_730(base.get(), 0, field.c_str());
  return v ? Value(ryCreateSharedDataCopy(v)) : makeEmpty();
}

Values Interp::cellElements(const Value& base, const Values& subs) {
  if (!ryIsCell(base.get())) {
    throw ScriptError("ZELCOR:cellRefFromNonCell", "Cell contents reference from a non-cell array object.");
  }
  Value picked = indexInto(base, subs);
  Values out;
  for (size_t i = 0; i < numel(picked); ++i) {
    const ryArray* v = ryGetCell_730(picked.get(), i);
    out.push_back(v ? Value(ryCreateSharedDataCopy(v)) : makeEmpty());
  }
  return out;
}

Value Interp::eval(const Expr& e) {
  switch (e.kind) {
    case Expr::Number:
      return makeDouble(e.number);
    case Expr::String:
      return makeString(e.text);
    case Expr::Colon:
      return makeString(":");
    case Expr::EndIndex: {
      if (endContexts_.empty()) throw ScriptError("ZELCOR:end", "'end' is used outside a subscript.");
      const EndContext& c = endContexts_.back();
      size_t n = c.count == 1 ? numel(*c.base) : c.position == 0 ? rows(*c.base) : cols(*c.base);
      return makeDouble(static_cast<double>(n));
    }
    case Expr::Unary:
      return unaryOp(e.text, eval(*e.kids[0]));
    case Expr::Binary: {
      Value a = eval(*e.kids[0]);
      return binaryOp(e.text, a, eval(*e.kids[1]));
    }
    case Expr::AndAnd:
    case Expr::OrOr: {
      auto logicalScalar = [](const Value& v) {
        if (numel(v) != 1) {
          throw ScriptError("ZELCOR:nonLogicalScalar",
                            "Operands to the || and && operators must be convertible to logical "
                            "scalar values.");
        }
        return truthOf(v);
      };
      bool first = logicalScalar(eval(*e.kids[0]));
      if (e.kind == Expr::AndAnd && !first) return makeLogical(false);
      if (e.kind == Expr::OrOr && first) return makeLogical(true);
      return makeLogical(logicalScalar(eval(*e.kids[1])));
    }
    case Expr::Range:
      return evalRange(e);
    case Expr::Transpose:
      return transpose(eval(*e.kids[0]));
    case Expr::Matrix:
      return evalMatrix(e);
    case Expr::CellLiteral:
      return evalCell(e);
    case Expr::Field:
      return fieldOf(eval(*e.kids[0]), e.text);
    case Expr::Ident:
    case Expr::Call:
    case Expr::CellIndex: {
      Values out = evalMulti(e, 1);
      if (out.empty() || out[0].isNull()) {
        std::string name = e.kind == Expr::Ident ? e.text : e.kids[0]->kind == Expr::Ident ? e.kids[0]->text : "";
        throw ScriptError("ZELCOR:maxlhs",
                          e.kind == Expr::CellIndex ? "Cell index gives no value."
                                                    : "Too many output arguments in the call to '" + name + "'.");
      }
      return std::move(out[0]);
    }
  }
  throw ScriptError("ZELCOR:internal", "Unknown expression.");
}

Values Interp::evalMulti(const Expr& e, int nargout) {
  if (e.kind == Expr::Ident) {
    if (Value* v = lookup(e.text)) return {*v};
    return call(e.text, {}, nargout);
  }
  if (e.kind == Expr::Call) {
    const Expr& callee = *e.kids[0];
    if (callee.kind == Expr::Ident && !lookup(callee.text)) {
      return call(callee.text, evalArgs(e.kids, 1), nargout);
    }
    Value base = eval(callee);
    return {indexInto(base, evalSubscripts(e, base))};
  }
  if (e.kind == Expr::CellIndex) {
    Value base = eval(*e.kids[0]);
    return cellElements(base, evalSubscripts(e, base));
  }
  return {eval(e)};
}

Value Interp::evalRange(const Expr& e) {
  double start = scalarOf(eval(*e.kids[0]), "A range bound");
  double step = e.kids.size() == 3 ? scalarOf(eval(*e.kids[1]), "A range step") : 1;
  double stop = scalarOf(eval(*e.kids.back()), "A range bound");
  std::vector<double> out;
  if (step != 0 && std::isfinite(start) && std::isfinite(stop) && std::isfinite(step)) {
    double span = (stop - start) / step;
    if (span >= 0) {
      double count = std::floor(span + 1e-10) + 1;
      if (count > static_cast<double>(kMaxElements)) checkSize(1, kMaxElements + 1);
      for (size_t i = 0; i < static_cast<size_t>(count); ++i) out.push_back(start + step * static_cast<double>(i));
    }
  }
  return fromNumbers(out, 1, out.size());
}

Value Interp::evalMatrix(const Expr& e) {
  Values rowsOut;
  for (const auto& row : e.rows) {
    Values parts;
    for (const ExprPtr& x : row) {
      for (Value& v : x->kind == Expr::CellIndex ? evalMulti(*x, 1) : Values{eval(*x)}) parts.push_back(v);
    }
    rowsOut.push_back(concatenate(parts, true));
  }
  return rowsOut.empty() ? makeEmpty() : concatenate(rowsOut, false);
}

Value Interp::evalCell(const Expr& e) {
  if (e.rows.empty()) return makeCell(0, 0);
  size_t r = e.rows.size(), c = e.rows[0].size();
  for (const auto& row : e.rows) {
    if (row.size() != c) {
      throw ScriptError("ZELCOR:catenate", "Dimensions of matrices being concatenated are not consistent.");
    }
  }
  Value out = makeCell(r, c);
  for (size_t i = 0; i < r; ++i)
    for (size_t j = 0; j < c; ++j) rySetCell_730(out.get(), i + j * r, eval(*e.rows[i][j]).release());
  return out;
}

Values Interp::call(const std::string& name, Values args, int nargout) {
  if (const Program* program = frame().program) {
    for (const Function& fn : program->functions) {
      if (fn.name == name) return callScriptFunction(*program, fn, frame().file, args, nargout);
    }
  }
  return invoke(name, args, nargout);
}

Values Interp::invoke(const std::string& name, Values& args, int nargout) {
  qobInstance::Callable target = instance_.resolve(name);
  switch (target.kind) {
    case qobInstance::Callable::Gateway:
      return callGateway(name, target.gateway, args, nargout);
    case qobInstance::Callable::Builtin:
      return builtinFunctions().at(name)(*this, args, nargout);
    case qobInstance::Callable::Script: {
      const Program& program = *target.program;
      if (program.isScript()) {
        if (!args.empty() || nargout > 0) {
          throw ScriptError("ZELCOR:scriptAsFunction", "Attempt to execute SCRIPT " + name + " as a function.");
        }
        return runScriptFile(program, name, target.file, nargout);
      }
      // The program stays alive through the call: the resolver's cache may
      // drop it when the file changes meanwhile.
      auto keep = target.program;
      return callScriptFunction(program, program.functions[0], target.file, args, nargout);
    }
    case qobInstance::Callable::None:
      break;
  }
  throw ScriptError("ZELCOR:UndefinedFunction", "Undefined function or variable '" + name + "'.");
}

Values Interp::callScriptFunction(const Program& program, const Function& fn, const std::string& file,
                                  Values& args, int nargout) {
  bool varargin = !fn.inputs.empty() && fn.inputs.back() == "varargin";
  size_t fixedIn = fn.inputs.size() - (varargin ? 1 : 0);
  if (!varargin && args.size() > fn.inputs.size()) {
    throw ScriptError("ZELCOR:TooManyInputs", "Too many input arguments.");
  }
  if (static_cast<size_t>(std::max(nargout, 0)) > fn.outputs.size()) {
    throw ScriptError("ZELCOR:TooManyOutputs", "Too many output arguments.");
  }
  Workspace ws;
  for (size_t i = 0; i < args.size() && i < fixedIn; ++i) ws.vars[fn.inputs[i]] = args[i];
  if (varargin) {
    size_t extra = args.size() > fixedIn ? args.size() - fixedIn : 0;
    Value cell = makeCell(1, extra);
    for (size_t i = 0; i < extra; ++i) rySetCell_730(cell.get(), i, args[fixedIn + i].sharedCopy());
    ws.vars["varargin"] = cell;
  }
  Frame f{&ws, &program, fn.name, file, fn.line, static_cast<int>(args.size()), nargout};
  {
    FrameGuard guard(frames_, &f, depth_);
    execBlock(fn.body);
    Values out;
    size_t wanted = static_cast<size_t>(std::max(nargout, 1));
    for (size_t i = 0; i < wanted && i < fn.outputs.size(); ++i) {
      auto it = ws.vars.find(fn.outputs[i]);
      if (it == ws.vars.end()) {
        if (nargout == 0 && i == 0) return out;
        f.line = fn.line;
        captureStack();
        throw ScriptError("ZELCOR:UndefinedOutput", "Output argument '" + fn.outputs[i] +
                                                         "' not assigned during call to '" + fn.name + "'.");
      }
      out.push_back(it->second);
    }
    return out;
  }
}

Values Interp::runScriptFile(const Program& program, const std::string& name, const std::string& file,
                             int /*nargout*/) {
  Frame f{frame().ws, &program, name, file, 1, 0, 0};
  FrameGuard guard(frames_, &f, depth_);
  execBlock(program.script);
  return {};
}

Values Interp::callGateway(const std::string& name, ryGatewayFunction gateway, Values& args, int nargout) {
  std::vector<const ryArray*> in;
  for (const Value& v : args) in.push_back(v.get());
  std::vector<ryArray*> out(static_cast<size_t>(std::max(nargout, 1)), nullptr);
  struct Outputs {
    std::vector<ryArray*>& v;
    ~Outputs() {
      for (ryArray* a : v) ryDestroyArray(a);
    }
  } owned{out};
  try {
    gateway(nargout, out.data(), static_cast<int>(in.size()), in.data());
  } catch (const ryInterpreterError& e) {
    throw ScriptError(e.identifier(), e.what());
  }
  Values results;
  for (size_t i = 0; i < out.size(); ++i) {
    if (!out[i]) {
      if (static_cast<int>(i) < nargout) {
        throw ScriptError("ZELCOR:UndefinedOutput",
                          "One or more output arguments not assigned during call to '" + name + "'.");
      }
      break;
    }
    results.emplace_back(out[i]);
    out[i] = nullptr;
  }
  return results;
}

}  // namespace qob::script
