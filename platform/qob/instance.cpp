#include "qob/instance.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "kit/allocator.h"
#include "kit/print.h"
#include "kit/warnings.h"
#include "plservices/ql_stream.h"
#include "qob/instance_data.h"
#include "qob/script_error.h"
#include "qob/script_interp.h"
#include "qob/script_parser.h"
#include "qob/warning_context.h"
#include "ry/ry.h"
#include "win/crt.h"

using qob::script::ScriptError;
using qob::script::Value;
using qob::script::Values;

namespace {

// Instances of the process and the activation stack.
struct Registry {
  std::mutex mutex;
  std::map<int, qobInstance*> byId;
  std::vector<qobInstance*> activations;
};

Registry& registry() {
  static auto* r = new Registry;
  return *r;
}

std::atomic<int> nextId{1};

using Lock = std::lock_guard<std::mutex>;

bool statFile(const std::string& path, struct stat& st) {
  return winStat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFunctionName(const std::string& name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string processDirectory() {
  char dir[PATH_MAX];
  return winGetCwd(dir, sizeof dir) ? dir : "\\";
}

// The gateway table that the runtime support library offers, when it is
// loaded into the process: a record whose first word points to the list of
// gateways and whose last word counts them.  The entry is reached by name,
// so its declared type is the library's business, not a type check's.
#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
ryGatewayFunction libraryGateway(const std::string& name) {
  static const char* const kNames[] = {"getqobuserdata", "setqobuserdata"};
  struct TableRecord {
    void* const* list;
    uintptr_t id1;
    uintptr_t id2;
    uintptr_t count;
  };
  using Query = const TableRecord* (*)();
  static std::atomic<Query> query{nullptr};
  if (!query.load()) query = reinterpret_cast<Query>(dlsym(RTLD_DEFAULT, "QueryQLFcnTable_zanqob"));
  Query q = query.load();
  if (!q) return nullptr;
  const TableRecord* table = q();
  if (!table || !table->list) return nullptr;
  for (size_t i = 0; i < table->count && i < 2 && table->list[i]; ++i) {
    if (name == kNames[i]) return reinterpret_cast<ryGatewayFunction>(table->list[i]);
  }
  return nullptr;
}

// Texts "on:ID" or "off:ID"; anything else is ignored here (the host
// reports malformed states itself).
void applyWarningStates(char** states, size_t count) {
  for (size_t i = 0; states && i < count; ++i) {
    if (!states[i]) continue;
    std::string text = states[i];
    size_t colon = text.find(':');
    if (colon == std::string::npos) continue;
    size_t start = colon + 1;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    std::string id = text.substr(start);
    if (text.compare(0, 2, "on") == 0) {
      kt_set_warning_status_id(qob::warning_context(), id.c_str(), 1);
    } else if (text.compare(0, 3, "off") == 0) {
      kt_set_warning_status_id(qob::warning_context(), id.c_str(), 0);
    }
  }
}

// Everything the utility library prints reaches the runtime's streams, and
// they reach the active instance's handlers.
// Text with no instance handler: the default handlers, else the process's
// own stream.  The result is the number of bytes written, -1 on failure.
int writeToStream(const char* text, std::FILE* stream) {
  if (std::fputs(text, stream) < 0) return -1;
  if (stream == stderr) std::fflush(stream);
  return static_cast<int>(std::strlen(text));
}

int defaultPrint(const char* text) {
  auto defaults = qob::get_default_print_handlers();
  return defaults.first ? defaults.first(text) : writeToStream(text, stdout);
}

int defaultPrintError(const char* text) {
  auto defaults = qob::get_default_print_handlers();
  return defaults.second ? defaults.second(text) : writeToStream(text, stderr);
}

int routeText(const char* text, void* stream) { return static_cast<QLStream*>(stream)->write(text); }
void routeFlush(void* stream) { static_cast<QLStream*>(stream)->flush(); }

struct OutputRouting {
  OutputRouting() {
    QLStream::QLOut.setSink([](const char* text) {
      qobInstance* active = qobInstance::GetQOB();
      return active ? active->print(text) : defaultPrint(text);
    });
    QLStream::QLErr.setSink([](const char* text) {
      qobInstance* active = qobInstance::GetQOB();
      return active ? active->printError(text) : defaultPrintError(text);
    });
    ktPrintCallback print = routeText;
    void* printContext = &QLStream::QLOut;
    ktFlushCallback flush = routeFlush;
    void* errorContext = &QLStream::QLErr;
    ktSwapVprintfCallbacks(&print, &printContext, &flush, &errorContext);
  }
};
OutputRouting outputRouting;

}  // namespace

qobInstance::qobInstance(const qobOptions& options, QfileReader* scriptReader,
                         VekFileReader* pluginReader)
    : id_(nextId++), options_(options) {
  if (!scriptReader) throw qobInstantiationError("Cannot create the interpreter: no script reader.\n");
  if (!pluginReader) throw qobInstantiationError("Cannot create the interpreter: no plug-in reader.\n");
  // The option set's lists belong to the host and end with it.
  options_.search_path = nullptr;
  options_.toolbox_prefix = nullptr;
  options_.warning_states = nullptr;
  options_.warning_state_count = 0;
  dispatcher_ = std::make_unique<Qdispatcher>(processDirectory().c_str());
  for (char** dir = options.search_path; dir && *dir; ++dir) {
    qpAddDir(dispatcher_->get_path(), *dir, qpAddAtEnd);
  }
  printHandler_ = options.print_handler();
  errorHandler_ = options.error_handler();
  applyWarningStates(options.warning_states, options.warning_state_count);
  interp_ = std::make_unique<qob::script::Interp>(*this);
  {
    Registry& r = registry();
    Lock lock(r.mutex);
    r.byId[id_] = this;
    r.activations.push_back(this);
    if (!Qdispatcher::pDMain) Qdispatcher::pDMain = dispatcher_.get();
  }
  scriptReader_.reset(scriptReader);
  pluginReader_.reset(pluginReader);
}

qobInstance::~qobInstance() {
  Registry& r = registry();
  Lock lock(r.mutex);
  r.byId.erase(id_);
  r.activations.erase(std::remove(r.activations.begin(), r.activations.end(), this),
                      r.activations.end());
  if (Qdispatcher::pDMain == dispatcher_.get()) {
    Qdispatcher::pDMain = r.byId.empty() ? nullptr : r.byId.begin()->second->dispatcher_.get();
  }
}

qobInstance* qobInstance::GetQOB() {
  Registry& r = registry();
  Lock lock(r.mutex);
  return r.activations.empty() ? nullptr : r.activations.back();
}

// The plug-ins outlive the instance: until its data are cleared, a value
// one of them stored there still needs that plug-in's code.
void qobInstance::Detach(qobInstance* instance) {
  if (!instance) return;
  const int id = instance->id_;
  std::shared_ptr<void> plugins(std::move(instance->pluginReader_));
  delete instance;
  qob_keep_until_instance_data_cleared(id, std::move(plugins));
}

qobInstance* qob_get_qob(int id) {
  Registry& r = registry();
  Lock lock(r.mutex);
  auto it = r.byId.find(id);
  return it == r.byId.end() ? nullptr : it->second;
}

bool qobInstance::PushActivation() {
  Registry& r = registry();
  Lock lock(r.mutex);
  r.activations.push_back(this);
  return true;
}

bool qobInstance::PopActivation() {
  Registry& r = registry();
  Lock lock(r.mutex);
  auto it = std::find(r.activations.rbegin(), r.activations.rend(), this);
  if (it == r.activations.rend()) return false;
  r.activations.erase(std::next(it).base());
  return true;
}

void qobInstance::recordError(const std::string& identifier, const std::string& message) {
  auto state = std::make_unique<qobErrorState>();
  state->identifier_ = identifier;
  state->message_ = message;
  state->withLine_ = message;
  const auto& frames = interp_->errorStack();
  if (!frames.empty()) {
    const char* names[] = {"file", "name", "line"};
    Value stack(ryCreateStructMatrix_730(frames.size(), 1, 3, names));
    for (size_t i = 0; i < frames.size(); ++i) {
      rySetField_730(stack.get(), i, "file", qob::script::makeString(frames[i].file).release());
      rySetField_730(stack.get(), i, "name", qob::script::makeString(frames[i].name).release());
      rySetField_730(stack.get(), i, "line", qob::script::makeDouble(frames[i].line).release());
    }
    state->stack_ = std::move(stack);
    state->withLine_ = "Error using ==> " + frames[0].name + " at " + std::to_string(frames[0].line) +
                       "\n" + message;
  }
  error_ = std::move(state);
}

namespace {

// Runs one entry of the instance and turns every failure into its last
// error.
template <class Body, class Record>
bool guardedEntry(Body&& body, Record&& record) {
  try {
    body();
    return true;
  } catch (const ScriptError& e) {
    record(e.identifier(), e.what());
  } catch (const qob::script::ParseError& e) {
    record("ZELCOR:ParseError", e.what());
  } catch (const ryInterpreterError& e) {
    record(e.identifier(), e.what());
  } catch (const std::exception& e) {
    record("", e.what());
  } catch (...) {
    record("", "Unknown error.");
  }
  return false;
}

void handOut(Values& results, int nargout, ryArray** outputs) {
  if (nargout > 0) {
    if (results.size() < static_cast<size_t>(nargout)) {
      throw ScriptError("ZELCOR:TooManyOutputs", "Too many output arguments.");
    }
    for (int i = 0; i < nargout; ++i) outputs[i] = results[static_cast<size_t>(i)].release();
  } else if (outputs && !results.empty() && !results[0].isNull()) {
    outputs[0] = results[0].release();
  }
}

}  // namespace

bool qobInstance::CallZELCORFunction(const char* name, int nargout, ryArray** outputs, int nargin,
                                     ryArray* const* inputs) {
  std::lock_guard<std::recursive_mutex> lock(callMutex_);
  return guardedEntry(
      [&] {
        if (!name || !*name) throw ScriptError("ZELCOR:badName", "No function name given.");
        if (nargout < 0 || nargin < 0) throw ScriptError("ZELCOR:badCount", "Negative argument count.");
        if (nargout > 0 && !outputs) throw ScriptError("ZELCOR:badOutputs", "No room for the outputs.");
        Values args;
        for (int i = 0; i < nargin; ++i) {
          if (!inputs || !inputs[i]) {
            throw ScriptError("ZELCOR:badInput", "Input argument " + std::to_string(i + 1) + " is missing.");
          }
          args.emplace_back(ryCreateSharedDataCopy(inputs[i]));
        }
        Values results = interp_->callTop(name, std::move(args), nargout);
        handOut(results, nargout, outputs);
      },
      [&](const std::string& id, const std::string& message) { recordError(id, message); });
}

bool qobInstance::EvalString(const char* text, int nargout, ryArray** outputs) {
  std::lock_guard<std::recursive_mutex> lock(callMutex_);
  return guardedEntry(
      [&] {
        if (!text) throw ScriptError("ZELCOR:badText", "No text given.");
        if (nargout > 0 && !outputs) throw ScriptError("ZELCOR:badOutputs", "No room for the outputs.");
        Values results = interp_->evalTop(text, std::max(nargout, 0));
        handOut(results, std::max(nargout, 0), nargout > 0 ? outputs : nullptr);
      },
      [&](const std::string& id, const std::string& message) { recordError(id, message); });
}

std::vector<std::string> qobInstance::searchDirectories() {
  std::vector<std::string> dirs;
  qpPath path = dispatcher_->get_path();
  for (qpDir d = qpGetCWD(path); d != qpGetNullDir(); d = qpGetNextPathDir(path, d)) {
    dirs.emplace_back(qpGetDirName(d), qpGetDirNameLen(d));
  }
  return dirs;
}

// Both answers live in buffers of the calling thread, so that threads
// asking at once do not overwrite each other's texts.
const char* const* qobInstance::GetPath() {
  thread_local std::vector<std::string> texts;
  thread_local std::vector<const char*> view;
  std::lock_guard<std::recursive_mutex> lock(callMutex_);
  std::vector<std::string> dirs = searchDirectories();
  texts.assign(dirs.begin() + 1, dirs.end());
  view.clear();
  for (const std::string& d : texts) view.push_back(d.c_str());
  view.push_back(nullptr);
  return view.data();
}

const char* qobInstance::GetCWD() {
  thread_local std::string text;
  std::lock_guard<std::recursive_mutex> lock(callMutex_);
  text = qpGetDirName(qpGetCWD(dispatcher_->get_path()));
  return text.c_str();
}

const qobErrorState* qobInstance::GetErrorState() const { return error_.get(); }

bool qobInstance::GetGlobalVariable(const char* name, const ryArray** value) {
  if (!name || !value) return false;
  std::lock_guard<std::recursive_mutex> lock(callMutex_);
  auto it = globals_.find(name);
  *value = it == globals_.end() ? nullptr : it->second.get();
  return *value != nullptr;
}

bool qobInstance::SetGlobalVariable(const char* name, const ryArray* value) {
  if (!name || !value || !isFunctionName(name)) return false;
  ryArray* copy = ryCreateSharedDataCopy(value);
  if (!copy) return false;
  std::lock_guard<std::recursive_mutex> lock(callMutex_);
  globals_[name] = Value(copy);
  return true;
}

const char* qobInstance::GetLastError(const char** identifier) const {
  if (identifier) *identifier = error_ ? error_->identifier() : nullptr;
  return error_ ? error_->message() : nullptr;
}

const char* qobInstance::GetLastErrorMessageWithLineNumber() const {
  return error_ ? error_->withLine_.c_str() : nullptr;
}

void qobInstance::SetLastErrIdAndMsg(const char* identifier, const char* message) {
  auto state = std::make_unique<qobErrorState>();
  state->identifier_ = identifier ? identifier : "";
  state->message_ = message ? message : "";
  state->withLine_ = state->message_;
  error_ = std::move(state);
}

qob::print_function qobInstance::GetSimplePrintHandler() const {
  std::lock_guard<std::mutex> lock(handlerMutex_);
  return printHandler_;
}

qob::print_function qobInstance::GetSimpleErrorHandler() const {
  std::lock_guard<std::mutex> lock(handlerMutex_);
  return errorHandler_;
}

void qobInstance::SetSimplePrintHandler(const qob::print_function& handler) {
  qob::print_function old;
  std::lock_guard<std::mutex> lock(handlerMutex_);
  old = std::move(printHandler_);
  printHandler_ = handler;
}

void qobInstance::SetSimpleErrorHandler(const qob::print_function& handler) {
  qob::print_function old;
  std::lock_guard<std::mutex> lock(handlerMutex_);
  old = std::move(errorHandler_);
  errorHandler_ = handler;
}

int qobInstance::print(const std::string& text) {
  qob::print_function handler = GetSimplePrintHandler();
  return handler ? handler(text.c_str()) : defaultPrint(text.c_str());
}

int qobInstance::printError(const std::string& text) {
  qob::print_function handler = GetSimpleErrorHandler();
  return handler ? handler(text.c_str()) : defaultPrintError(text.c_str());
}

bool qobInstance::registerFunction(const std::string& name, ryGatewayFunction gateway) {
  if (!gateway || !isFunctionName(name)) return false;
  std::lock_guard<std::recursive_mutex> lock(callMutex_);
  registered_[name] = gateway;
  return true;
}

bool qobRegisterExternalFunction(qobInstance* instance, const char* name, ryGatewayFunction gateway) {
  return instance && name && instance->registerFunction(name, gateway);
}

qobInstance::Callable qobInstance::resolve(const std::string& name) {
  Callable c;
  if (!isFunctionName(name)) return c;
  {
    std::lock_guard<std::recursive_mutex> lock(callMutex_);
    auto it = registered_.find(name);
    if (it != registered_.end()) {
      c.kind = Callable::Gateway;
      c.gateway = it->second;
      return c;
    }
  }
  if (ryGatewayFunction g = libraryGateway(name)) {
    c.kind = Callable::Gateway;
    c.gateway = g;
    return c;
  }
  if (qob::script::builtinFunctions().count(name)) {
    c.kind = Callable::Builtin;
    return c;
  }
  std::vector<std::string> dirs = searchDirectories();
  struct stat st {};
  for (const std::string& dir : dirs) {
    std::string file = dir + "\\" + name + VekFileReader::extension();
    if (!statFile(file, st)) continue;
    try {
      c.gateway = pluginReader_->load(file.c_str());
    } catch (const vekLoadError& e) {
      throw ScriptError("ZELCOR:vek:LoadFailed", e.what());
    }
    c.kind = Callable::Gateway;
    c.file = file;
    return c;
  }
  for (const std::string& dir : dirs) {
    std::string file = dir + "\\" + name + scriptExtension();
    if (!statFile(file, st)) continue;
    c.kind = Callable::Script;
    c.file = file;
    c.program = loadScript(file);
    return c;
  }
  return c;
}

std::shared_ptr<const qob::script::Program> qobInstance::loadScript(const std::string& file) {
  struct stat st {};
  if (!statFile(file, st)) throw ScriptError("ZELCOR:read", "Cannot find " + file + ".");
  int64_t mtime = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  auto cached = scripts_.find(file);
  if (cached != scripts_.end() && cached->second.mtime == mtime &&
      cached->second.size == static_cast<int64_t>(st.st_size)) {
    return cached->second.program;
  }
  uint64_t length = 0;
  ioErrorMessage error = 0;
  char* block = scriptReader_->read(&length, ktGetMemoryContext(), file.c_str(), &error);
  if (!block) {
    throw ScriptError("ZELCOR:read", "Cannot read " + file + " (reader error " + std::to_string(error) + ").");
  }
  std::string source(block, length);
  ktFree(block);
  std::shared_ptr<const qob::script::Program> program;
  try {
    program = std::make_shared<const qob::script::Program>(qob::script::parseProgram(source));
  } catch (const qob::script::ParseError& e) {
    throw ScriptError("ZELCOR:ParseError", file + ": " + e.what());
  }
  scripts_[file] = CachedScript{mtime, static_cast<int64_t>(st.st_size), program};
  return program;
}
