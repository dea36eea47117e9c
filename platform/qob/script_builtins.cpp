// The engine's built-in functions.

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "jqa/interface_loading.h"
#include "jqa/java_vm_config.h"
#include "kit/warnings.h"
#include "qob/figures.h"
#include "qob/instance.h"
#include "qob/script_error.h"
#include "qob/script_interp.h"
#include "qob/warning_context.h"
#include "ry/ry.h"
#include "win/crt.h"

namespace qob::script {
namespace {

void argCount(const Values& args, size_t least, size_t most, const char* name) {
  if (args.size() < least) throw ScriptError("ZELCOR:minrhs", std::string("Not enough input arguments to ") + name + ".");
  if (args.size() > most) throw ScriptError("ZELCOR:maxrhs", std::string("Too many input arguments to ") + name + ".");
}

// 0 nothing, 1 file, 2 directory.
int fileKind(const std::string& path) {
  struct stat st {};
  if (winStat(path.c_str(), &st) != 0) return 0;
  return S_ISDIR(st.st_mode) ? 2 : 1;
}

// A directory named from the root (or a drive) stays; others are below the
// current directory.
std::string resolveDir(Interp& in, const std::string& dir) {
  bool rooted = (!dir.empty() && (dir[0] == '\\' || dir[0] == '/')) ||
                (dir.size() > 2 && std::isalpha(static_cast<unsigned char>(dir[0])) && dir[1] == ':');
  if (rooted) return dir;
  return std::string(in.instance().GetCWD()) + "\\" + dir;
}

// sprintf-style formatting: the format is reused while arguments remain.
std::string formatText(const std::string& format, const Values& args) {
  struct Item {
    bool isText;
    double number;
    std::string text;
  };
  std::vector<Item> items;
  for (const Value& v : args) {
    if (isText(v)) {
      items.push_back({true, 0, textOf(v, "An argument")});
    } else {
      for (double d : numbersOf(v)) items.push_back({false, d, ""});
    }
  }
  std::string out;
  size_t next = 0;
  for (;;) {
    bool stop = false;
    size_t before = next;
    for (size_t i = 0; i < format.size() && !stop; ++i) {
      char ch = format[i];
      if (ch == '\\' && i + 1 < format.size()) {
        char e = format[++i];
        out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
        continue;
      }
      if (ch != '%') {
        out += ch;
        continue;
      }
      if (i + 1 < format.size() && format[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
      size_t start = i++;
      while (i < format.size() && std::string("-+ #0123456789.").find(format[i]) != std::string::npos) ++i;
      if (i >= format.size()) {
        out += format.substr(start);
        break;
      }
      char conv = format[i];
      std::string spec = format.substr(start, i - start);
      if (spec.size() > 20) throw ScriptError("ZELCOR:badFormat", "Conversion specification is too long.");
      if (next >= items.size()) {
        // Out of data: the rest of the format is dropped, except when there
        // was no data at all, where conversions print nothing.
        stop = !items.empty();
        continue;
      }
      const Item& item = items[next++];
      char buf[512];
      if (conv == 'c' && !item.isText) {
        std::string one(1, static_cast<char>(static_cast<unsigned char>(item.number)));
        std::snprintf(buf, sizeof buf, (spec + "s").c_str(), one.c_str());
      } else if (conv == 's' || conv == 'c' || item.isText) {
        std::string text = item.isText ? item.text : formatNumber(item.number);
        std::string cut = text.substr(0, 400);
        std::snprintf(buf, sizeof buf, (spec + "s").c_str(), cut.c_str());
      } else if (conv == 'd' || conv == 'i' || conv == 'u' || conv == 'x' || conv == 'X' || conv == 'o') {
        if (item.number == std::floor(item.number) && std::fabs(item.number) < 9.2e18) {
          std::snprintf(buf, sizeof buf, (spec + "ll" + conv).c_str(), static_cast<long long>(item.number));
        } else {
          std::snprintf(buf, sizeof buf, (spec + "g").c_str(), item.number);
        }
      } else if (std::string("feEgG").find(conv) != std::string::npos) {
        std::snprintf(buf, sizeof buf, (spec + conv).c_str(), item.number);
      } else {
        throw ScriptError("ZELCOR:badFormat", std::string("Unsupported conversion '%") + conv + "'.");
      }
      out += buf;
    }
    if (stop || next >= items.size() || next == before) break;
  }
  return out;
}

std::string messageFrom(const Values& args, size_t from) {
  std::string fmt = textOf(args[from], "The message");
  if (args.size() == from + 1) return fmt;
  return formatText(fmt, Values(args.begin() + static_cast<long>(from) + 1, args.end()));
}

bool looksLikeIdentifier(const std::string& s) {
  if (s.empty() || s.front() == ':' || s.back() == ':' || s.find(':') == std::string::npos) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '-'; });
}

Value warningState(const std::string& id) {
  bool on = kt_get_warning_status_id(qob::warning_context(), id.c_str()) != 0;
  return makeStruct({{"identifier", makeString(id)}, {"state", makeString(on ? "on" : "off")}});
}

// --- output ---

Values bDisp(Interp& in, Values& args, int) {
  argCount(args, 1, 1, "disp");
  in.instance().print(displayText(args[0]));
  return {};
}

Values bFprintf(Interp& in, Values& args, int nargout) {
  argCount(args, 1, 1000, "fprintf");
  size_t from = 0;
  int fid = 1;
  if (!isText(args[0]) && args.size() > 1) {
    fid = static_cast<int>(scalarOf(args[0], "The file identifier"));
    if (fid != 1 && fid != 2) throw ScriptError("ZELCOR:badFid", "Only the file identifiers 1 and 2 are supported.");
    from = 1;
  }
  std::string text = formatText(textOf(args[from], "The format"), Values(args.begin() + static_cast<long>(from) + 1, args.end()));
  if (fid == 2) {
    in.instance().printError(text);
  } else {
    in.instance().print(text);
  }
  if (nargout > 0) return {makeDouble(static_cast<double>(text.size()))};
  return {};
}

Values bSprintf(Interp&, Values& args, int) {
  argCount(args, 1, 1000, "sprintf");
  return {makeString(formatText(textOf(args[0], "The format"), Values(args.begin() + 1, args.end())))};
}

// --- errors and warnings ---

Values bError(Interp&, Values& args, int) {
  argCount(args, 1, 1000, "error");
  std::string first = textOf(args[0], "The message");
  if (args.size() > 1 && looksLikeIdentifier(first)) throw ScriptError(first, messageFrom(args, 1));
  std::string message = messageFrom(args, 0);
  if (message.empty()) return {};
  throw ScriptError("", message);
}

Values bWarning(Interp& in, Values& args, int nargout) {
  argCount(args, 1, 1000, "warning");
  ktWarningManager* context = qob::warning_context();
  if (ryIsStruct(args[0].get())) {
    // A state list from an earlier query: put every identifier back.
    for (size_t i = 0; i < numel(args[0]); ++i) {
      const ryArray* id = ryGetField_730(args[0].get(), i, "identifier");
      const ryArray* state = ryGetField_730(args[0].get(), i, "state");
      if (!id || !state) throw ScriptError("ZELCOR:warning:badState", "Invalid warning state.");
      char* idText = ryArrayToString(id);
      char* stateText = ryArrayToString(state);
      if (idText && stateText) kt_set_warning_status_id(context, idText, std::string(stateText) == "on");
      ryFree(idText);
      ryFree(stateText);
    }
    return {};
  }
  std::string first = textOf(args[0], "The warning");
  if (first == "on" || first == "off" || first == "query") {
    std::string id = args.size() > 1 ? textOf(args[1], "The warning identifier") : "all";
    Value before = warningState(id);
    if (first != "query") kt_set_warning_status_id(context, id.c_str(), first == "on");
    if (first == "query" || nargout > 0) return {before};
    return {};
  }
  std::string id;
  std::string message;
  if (args.size() > 1 && looksLikeIdentifier(first)) {
    id = first;
    message = messageFrom(args, 1);
  } else {
    message = messageFrom(args, 0);
  }
  if (!id.empty() && kt_get_warning_status_id(context, id.c_str()) == 0) return {};
  if (kt_get_warning_status_id(context, "all") == 0) return {};
  in.instance().printError("Warning: " + message + "\n");
  return {};
}

// --- names, files and paths ---

Values bExist(Interp& in, Values& args, int) {
  argCount(args, 1, 2, "exist");
  std::string name = textOf(args[0], "The name");
  std::string type = args.size() > 1 ? textOf(args[1], "The type") : "";
  if ((type.empty() || type == "var") && in.lookup(name)) return {makeDouble(1)};
  if (type == "var") return {makeDouble(0)};
  if (type.empty() || type == "file" || type == "builtin") {
    qobInstance::Callable c = in.instance().resolve(name);
    if (c.kind == qobInstance::Callable::Gateway && !c.file.empty() && type != "builtin") return {makeDouble(3)};
    if (c.kind == qobInstance::Callable::Script && type != "builtin") return {makeDouble(2)};
    if ((c.kind == qobInstance::Callable::Builtin || (c.kind == qobInstance::Callable::Gateway && c.file.empty())) &&
        type != "file")
      return {makeDouble(5)};
  }
  if (type.empty() || type == "file" || type == "dir") {
    std::string path = resolveDir(in, name);
    int kind = fileKind(path);
    if (kind == 2) return {makeDouble(7)};
    if (kind == 1 && type != "dir") return {makeDouble(2)};
    if (type != "dir") {
      for (const std::string& dir : in.instance().searchDirectories()) {
        if (name.find('\\') == std::string::npos && fileKind(dir + "\\" + name) == 1) return {makeDouble(2)};
      }
    }
  }
  return {makeDouble(0)};
}

Values bWhich(Interp& in, Values& args, int nargout) {
  argCount(args, 1, 1, "which");
  std::string name = textOf(args[0], "The name");
  std::string answer;
  if (in.lookup(name)) {
    answer = "variable";
  } else {
    qobInstance::Callable c = in.instance().resolve(name);
    if (c.kind == qobInstance::Callable::Script || !c.file.empty()) {
      answer = c.file;
    } else if (c.kind != qobInstance::Callable::None) {
      answer = "built-in (" + name + ")";
    }
  }
  if (nargout == 0) {
    in.instance().print((answer.empty() ? "'" + name + "' not found." : answer) + "\n");
    return {};
  }
  return {makeString(answer)};
}

std::string pathText(Interp& in) {
  std::string text;
  std::vector<std::string> dirs = in.instance().searchDirectories();
  for (size_t i = 1; i < dirs.size(); ++i) text += (i > 1 ? ";" : "") + dirs[i];
  return text;
}

std::vector<std::string> splitList(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) out.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

Values bAddpath(Interp& in, Values& args, int nargout) {
  argCount(args, 1, 1000, "addpath");
  std::string old = pathText(in);
  qpDirAddLocn where = qpAddAtBeginning;
  std::vector<std::string> dirs;
  for (const Value& v : args) {
    std::string item = textOf(v, "A directory");
    if (item == "-end" || item == "-END") {
      where = qpAddAtEnd;
    } else if (item == "-begin" || item == "-BEGIN") {
      where = qpAddAtBeginning;
    } else {
      for (const std::string& d : splitList(item)) dirs.push_back(d);
    }
  }
  if (where == qpAddAtBeginning) std::reverse(dirs.begin(), dirs.end());
  qpPath path = in.instance().GetDispatcher()->get_path();
  for (const std::string& d : dirs) {
    std::string full = resolveDir(in, d);
    if (fileKind(full) != 2) {
      in.instance().printError("Warning: Name is nonexistent or not a directory: " + d + ".\n");
      continue;
    }
    qpAddDir(path, full.c_str(), where);
  }
  if (nargout > 0) return {makeString(old)};
  return {};
}

Values bRmpath(Interp& in, Values& args, int nargout) {
  argCount(args, 1, 1000, "rmpath");
  std::string old = pathText(in);
  qpPath path = in.instance().GetDispatcher()->get_path();
  for (const Value& v : args) {
    for (const std::string& d : splitList(textOf(v, "A directory"))) {
      qpDir dir = qpFindDirFullName(path, resolveDir(in, d).c_str());
      if (qpGetDirType(dir) != qpPathDirType || !qpRemoveDir(path, dir)) {
        in.instance().printError("Warning: \"" + d + "\" not found in path.\n");
      }
    }
  }
  if (nargout > 0) return {makeString(old)};
  return {};
}

Values bPath(Interp& in, Values& args, int nargout) {
  argCount(args, 0, 2, "path");
  std::string old = pathText(in);
  if (!args.empty()) {
    std::string list = textOf(args[0], "The path");
    if (args.size() == 2) list += ";" + textOf(args[1], "The path");
    std::string resolved;
    for (const std::string& d : splitList(list)) resolved += resolveDir(in, d) + ";";
    qpReplacePath(in.instance().GetDispatcher()->get_path(), resolved.c_str());
  }
  if (nargout == 0 && args.empty()) {
    in.instance().print(old + "\n");
    return {};
  }
  if (nargout > 0) return {makeString(old)};
  return {};
}

Values bCd(Interp& in, Values& args, int nargout) {
  argCount(args, 0, 1, "cd");
  std::string old = in.instance().GetCWD();
  if (!args.empty()) {
    const char* why = qpSetCWDName(in.instance().GetDispatcher()->get_path(), textOf(args[0], "The directory").c_str());
    if (why) throw ScriptError("ZELCOR:cd:NonExistentDirectory", why);
  } else if (nargout == 0) {
    in.instance().print(old + "\n");
    return {};
  }
  if (nargout > 0) return {makeString(old)};
  return {};
}

Values bPwd(Interp& in, Values& args, int) {
  argCount(args, 0, 0, "pwd");
  return {makeString(in.instance().GetCWD())};
}

Values bEval(Interp& in, Values& args, int nargout) {
  argCount(args, 1, 1, "eval");
  return in.evalIn(textOf(args[0], "The text"), nargout);
}

// The texts of a string or of a cell of strings.
std::vector<std::string> textEntries(const Value& value, const char* what, const char* badId) {
  std::vector<std::string> entries;
  if (!ryIsCell(value.get())) {
    entries.push_back(textOf(value, what));
    return entries;
  }
  for (size_t i = 0; i < numel(value); ++i) {
    const ryArray* e = ryGetCell_730(value.get(), i);
    if (!e || !ryIsChar(e)) throw ScriptError(badId, std::string(what) + " entries must be strings.");
    char* text = ryArrayToString(e);
    entries.emplace_back(text ? text : "");
    ryFree(text);
  }
  return entries;
}

Values bJavaaddpath(Interp& in, Values& args, int) {
  argCount(args, 1, 2, "javaaddpath");
  bool atEnd = args.size() == 2 && textOf(args[1], "The position") == "-end";
  const std::vector<std::string> entries =
      textEntries(args[0], "Class path", "ZELCOR:javaaddpath:badEntry");
  auto& cp = in.instance().javaClassPath();
  for (const std::string& e : entries) cp.erase(std::remove(cp.begin(), cp.end(), e), cp.end());
  cp.insert(atEnd ? cp.end() : cp.begin(), entries.begin(), entries.end());
  return {};
}

Values bJavaclasspath(Interp& in, Values& args, int) {
  argCount(args, 0, 1, "javaclasspath");
  const auto& cp = in.instance().javaClassPath();
  Value cell = makeCell(cp.size(), 1);
  for (size_t i = 0; i < cp.size(); ++i) rySetCell_730(cell.get(), i, makeString(cp[i]).release());
  return {cell};
}

Values bJavainterface(Interp& in, Values& args, int) {
  argCount(args, 0, 1, "javainterface");
  const std::vector<std::string> folders =
      args.empty() ? std::vector<std::string>()
                   : textEntries(args[0], "Library folder", "ZELCOR:javainterface:badEntry");
  try {
    return {makeString(qljLoadJavaInterface(in.instance().javaClassPath(), folders))};
  } catch (const JavaVMConfigException& e) {
    throw ScriptError("ZELCOR:javainterface:failed", e.what());
  }
}

Values bNargin(Interp& in, Values& args, int) {
  argCount(args, 0, 0, "nargin");
  return {makeDouble(in.frame().nargin)};
}

Values bNargout(Interp& in, Values& args, int) {
  argCount(args, 0, 0, "nargout");
  return {makeDouble(in.frame().nargout)};
}

// --- figures ---

bool visibilityArgument(const Values& args, size_t from, bool fallback) {
  for (size_t i = from; i + 1 < args.size(); i += 2) {
    std::string prop = textOf(args[i], "A property name");
    std::transform(prop.begin(), prop.end(), prop.begin(), ::tolower);
    if (prop == "visible") return textOf(args[i + 1], "A property value") == "on";
  }
  return fallback;
}

Values bFigure(Interp&, Values& args, int) {
  return {makeDouble(create_figure(visibilityArgument(args, 0, true)))};
}

Values bClose(Interp&, Values& args, int) {
  argCount(args, 0, 1, "close");
  if (!args.empty() && isText(args[0]) && textOf(args[0], "") == "all") {
    qob_kill_all_figures();
  } else if (!args.empty()) {
    for (double h : numbersOf(args[0])) close_figure(h);
  } else {
    auto open = open_figures();
    if (!open.empty()) close_figure(open.back().handle);
  }
  return {};
}

Values bAllchild(Interp&, Values& args, int) {
  argCount(args, 1, 1, "allchild");
  std::vector<double> handles;
  if (scalarOf(args[0], "The handle") == 0) {
    for (const figure_record& f : open_figures()) handles.push_back(f.handle);
  }
  return {fromNumbers(handles, handles.size(), 1)};
}

// findobj(handles, 'flat', 'Type', 'figure', 'visible', 'on'|'off')
Values bFindobj(Interp&, Values& args, int) {
  argCount(args, 1, 1000, "findobj");
  std::vector<double> wanted = numbersOf(args[0]);
  size_t from = args.size() > 1 && isText(args[1]) && textOf(args[1], "") == "flat" ? 2 : 1;
  std::string type = "figure";
  int visible = -1;
  for (size_t i = from; i + 1 < args.size(); i += 2) {
    std::string prop = textOf(args[i], "A property name");
    std::transform(prop.begin(), prop.end(), prop.begin(), ::tolower);
    std::string value = textOf(args[i + 1], "A property value");
    if (prop == "type") type = value;
    if (prop == "visible") visible = value == "on";
  }
  std::vector<double> found;
  if (type == "figure") {
    for (const figure_record& f : open_figures()) {
      if (std::find(wanted.begin(), wanted.end(), f.handle) == wanted.end()) continue;
      if (visible >= 0 && f.visible != (visible == 1)) continue;
      found.push_back(f.handle);
    }
  }
  return {fromNumbers(found, found.size(), found.empty() ? 0 : 1)};
}

// --- values ---

Values bNumel(Interp&, Values& args, int) {
  argCount(args, 1, 1, "numel");
  return {makeDouble(static_cast<double>(numel(args[0])))};
}

Values bSize(Interp&, Values& args, int nargout) {
  argCount(args, 1, 2, "size");
  double r = static_cast<double>(rows(args[0])), c = static_cast<double>(cols(args[0]));
  if (args.size() == 2) {
    double dim = scalarOf(args[1], "The dimension");
    return {makeDouble(dim == 1 ? r : dim == 2 ? c : 1)};
  }
  if (nargout >= 2) {
    Values out{makeDouble(r), makeDouble(c)};
    for (int i = 2; i < nargout; ++i) out.push_back(makeDouble(1));
    return out;
  }
  return {fromNumbers({r, c}, 1, 2)};
}

Values bLength(Interp&, Values& args, int) {
  argCount(args, 1, 1, "length");
  size_t n = numel(args[0]) == 0 ? 0 : std::max(rows(args[0]), cols(args[0]));
  return {makeDouble(static_cast<double>(n))};
}

Values bIsempty(Interp&, Values& args, int) {
  argCount(args, 1, 1, "isempty");
  return {makeLogical(numel(args[0]) == 0)};
}

Values bZeros(Interp&, Values& args, int) {
  argCount(args, 0, 2, "zeros");
  auto dim = [](const Value& v) {
    double d = scalarOf(v, "A size");
    return d > 0 ? static_cast<size_t>(d) : 0;
  };
  size_t r = args.empty() ? 1 : dim(args[0]);
  size_t c = args.size() == 2 ? dim(args[1]) : args.empty() ? 1 : r;
  checkSize(r, c);
  return {fromNumbers(std::vector<double>(r * c, 0.0), r, c)};
}

Values bStrcmp(Interp&, Values& args, int) {
  argCount(args, 2, 2, "strcmp");
  if (!isText(args[0]) || !isText(args[1])) return {makeLogical(false)};
  return {makeLogical(rows(args[0]) == rows(args[1]) && cols(args[0]) == cols(args[1]) &&
                      textOf(args[0], "") == textOf(args[1], ""))};
}

Values bNum2str(Interp&, Values& args, int) {
  argCount(args, 1, 1, "num2str");
  if (isText(args[0])) return {args[0]};
  std::string text;
  std::vector<double> n = numbersOf(args[0]);
  for (size_t i = 0; i < n.size(); ++i) text += (i ? "  " : "") + formatNumber(n[i]);
  return {makeString(text)};
}

Values bClass(Interp&, Values& args, int) {
  argCount(args, 1, 1, "class");
  return {makeString(ryGetClassName(args[0].get()))};
}

template <ryClassID cls>
Values isClass(Interp&, Values& args, int) {
  argCount(args, 1, 1, "a class test");
  return {makeLogical(classOf(args[0]) == cls)};
}

Values bStruct(Interp&, Values& args, int) {
  if (args.size() % 2 != 0) throw ScriptError("ZELCOR:struct:badArgs", "Field names and values must come in pairs.");
  std::vector<std::pair<std::string, Value>> fields;
  for (size_t i = 0; i < args.size(); i += 2) fields.emplace_back(textOf(args[i], "A field name"), args[i + 1]);
  return {makeStruct(fields)};
}

template <int which>
Values constant(Interp&, Values& args, int) {
  argCount(args, 0, 0, "a constant");
  switch (which) {
    case 0:
      return {makeLogical(true)};
    case 1:
      return {makeLogical(false)};
    case 2:
      return {makeDouble(M_PI)};
    case 3:
      return {makeDouble(ryGetInf())};
    default:
      return {makeDouble(ryGetNaN())};
  }
}

}  // namespace

const std::map<std::string, BuiltinFunction>& builtinFunctions() {
  static const std::map<std::string, BuiltinFunction> table = {
      {"disp", bDisp},
      {"fprintf", bFprintf},
      {"sprintf", bSprintf},
      {"error", bError},
      {"warning", bWarning},
      {"exist", bExist},
      {"which", bWhich},
      {"addpath", bAddpath},
      {"rmpath", bRmpath},
      {"path", bPath},
      {"cd", bCd},
      {"pwd", bPwd},
      {"eval", bEval},
      {"javaaddpath", bJavaaddpath},
      {"javaclasspath", bJavaclasspath},
      {"javainterface", bJavainterface},
      {"nargin", bNargin},
      {"nargout", bNargout},
      {"figure", bFigure},
      {"close", bClose},
      {"allchild", bAllchild},
      {"findobj", bFindobj},
      {"numel", bNumel},
      {"size", bSize},
      {"length", bLength},
      {"isempty", bIsempty},
      {"zeros", bZeros},
      {"strcmp", bStrcmp},
      {"num2str", bNum2str},
      {"class", bClass},
      {"ischar", isClass<ryCHAR_CLASS>},
      {"iscell", isClass<ryCELL_CLASS>},
      {"isstruct", isClass<rySTRUCT_CLASS>},
      {"struct", bStruct},
      {"true", constant<0>},
      {"false", constant<1>},
      {"pi", constant<2>},
      {"Inf", constant<3>},
      {"NaN", constant<4>},
  };
  return table;
}

}  // namespace qob::script
