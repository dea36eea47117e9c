// An interpreter instance: its options, its two code readers, its search
// path and current directory, its globals, its last error and its output
// handlers.  Instances are numbered from 1; the active instance is the one
// on top of the process's activation stack (a new instance is pushed on
// it).  Calls on one instance are serialised.
#ifndef QOB_INSTANCE_H
#define QOB_INSTANCE_H

#include <stdint.h>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "plservices/qfile_reader.h"
#include "qdispatcher/dispatcher.h"
#include "qob/print_handlers.h"
#include "qob/script_value.h"
#include "ry/types.h"
#include "vek/vek_file_reader.h"

namespace qob::script {
class Interp;
struct Program;
}  // namespace qob::script

class qobInstantiationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class qobOptions {
 public:
  void set_print_handler(const qob::print_function& handler) { print_ = handler; }
  void set_error_handler(const qob::print_function& handler) { error_ = handler; }
  const qob::print_function& print_handler() const { return print_; }
  const qob::print_function& error_handler() const { return error_; }

  // Set directly by the host; the engine only keeps them.
  bool component_mode = false;
  bool interactive = false;
  // Null-terminated list of directories (system form).  The option set
  // does not own it; the instance copies it.
  char** search_path = nullptr;
  const char* toolbox_prefix = nullptr;
  bool host_flag = false;
  char preference_dir[2049] = {0};
  // Texts "on:ID" / "off:ID" applied when the instance is made.
  char** warning_states = nullptr;
  size_t warning_state_count = 0;

 private:
  qob::print_function print_;
  qob::print_function error_;
};

// The last error of an instance.  stack() is a struct array with the
// fields file, name and line, one element per frame, innermost first; null
// when the error came from outside any script function.
class qobErrorState {
 public:
  const char* identifier() const { return identifier_.c_str(); }
  const char* message() const { return message_.c_str(); }
  const ryArray* stack() const { return stack_.get(); }

 private:
  friend class qobInstance;
  std::string identifier_;
  std::string message_;
  std::string withLine_;
  qob::script::Value stack_;
};

class qobInstance {
 public:
  // Takes both readers over once construction succeeds; when it throws
  // qobInstantiationError the readers stay the caller's.
  qobInstance(const qobOptions& options, QfileReader* scriptReader, VekFileReader* pluginReader);
  ~qobInstance();
  qobInstance(const qobInstance&) = delete;
  qobInstance& operator=(const qobInstance&) = delete;

  // The active instance, or null.
  static qobInstance* GetQOB();
  // Removes the instance from the process and destroys it; its plug-ins
  // stay loaded until its data are cleared.
  static void Detach(qobInstance* instance);

  int GetID() const { return id_; }
  // Makes this the active instance / withdraws its latest activation
  // (false when it has none).
  bool PushActivation();
  bool PopActivation();

  // Calls a function by name.  Outputs belong to the caller; with nargout 0
  // a function's first output is still left in outputs[0] when outputs is
  // not null.  False on failure, with the last error set.
  bool CallZELCORFunction(const char* name, int nargout, ryArray** outputs, int nargin,
                          ryArray* const* inputs);
  // Runs script text in the instance's base workspace.  With nargout > 0
  // the text must be one expression, whose values fill outputs.
  bool EvalString(const char* text, int nargout = 0, ryArray** outputs = nullptr);

  // The path directories, null-terminated, valid until the calling
  // thread's next GetPath.
  const char* const* GetPath();
  // Valid until the calling thread's next GetCWD.
  const char* GetCWD();
  Qdispatcher* GetDispatcher() { return dispatcher_.get(); }

  // Null until an error happened.
  const qobErrorState* GetErrorState() const;
  // The global's array, still the instance's; false when there is none.
  bool GetGlobalVariable(const char* name, const ryArray** value);
  // Stores a shared copy.
  bool SetGlobalVariable(const char* name, const ryArray* value);
  // The last error's message (null when none), its identifier stored in
  // *identifier when that is given.
  const char* GetLastError(const char** identifier = nullptr) const;
  // The message, preceded by the function and line where it happened.
  const char* GetLastErrorMessageWithLineNumber() const;
  void SetLastErrIdAndMsg(const char* identifier, const char* message);

  qob::print_function GetSimplePrintHandler() const;
  qob::print_function GetSimpleErrorHandler() const;
  void SetSimplePrintHandler(const qob::print_function& handler);
  void SetSimpleErrorHandler(const qob::print_function& handler);

  // --- used by the interpreter and its built-ins ---
  struct Callable {
    enum Kind { None, Gateway, Builtin, Script } kind = None;
    ryGatewayFunction gateway = nullptr;
    std::string file;  // plug-in or script file
    std::shared_ptr<const qob::script::Program> program;
  };
  // Functions in resolution order: registered and library gateways,
  // built-ins, plug-ins on the path, script files on the path.
  Callable resolve(const std::string& name);
  bool registerFunction(const std::string& name, ryGatewayFunction gateway);
  int print(const std::string& text);
  int printError(const std::string& text);
  std::map<std::string, qob::script::Value>& globals() { return globals_; }
  std::vector<std::string>& javaClassPath() { return javaClassPath_; }
  // Current directory first, then the path directories.
  std::vector<std::string> searchDirectories();
  const qobOptions& options() const { return options_; }

  // Extension of script files, with its dot.
  static const char* scriptExtension() { return ".q"; }

 private:
  void recordError(const std::string& identifier, const std::string& message);
  std::shared_ptr<const qob::script::Program> loadScript(const std::string& file);

  int id_;
  qobOptions options_;
  std::unique_ptr<Qdispatcher> dispatcher_;
  mutable std::mutex handlerMutex_;
  qob::print_function printHandler_;
  qob::print_function errorHandler_;
  std::recursive_mutex callMutex_;
  std::unique_ptr<qob::script::Interp> interp_;
  std::map<std::string, ryGatewayFunction> registered_;
  std::map<std::string, qob::script::Value> globals_;
  std::vector<std::string> javaClassPath_;
  std::unique_ptr<qobErrorState> error_;
  struct CachedScript {
    int64_t mtime;
    int64_t size;
    std::shared_ptr<const qob::script::Program> program;
  };
  std::map<std::string, CachedScript> scripts_;
  std::unique_ptr<QfileReader> scriptReader_;
  std::unique_ptr<VekFileReader> pluginReader_;
};

qobInstance* qob_get_qob(int id);
bool qobRegisterExternalFunction(qobInstance* instance, const char* name, ryGatewayFunction gateway);

#endif
