#include "core/instances/instance_creation.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "archive/code_file_reader_script.h"
#include "core/instances/application_lifecycle.h"
#include "core/default_writers.h"
#include "core/instance_class_path.h"
#include "core/instances/instance_java_config.h"
#include "core/instances/instance_path_list.h"
#include "core/instances/instance_process_path.h"
#include "core/instances/instance_termination.h"
#include "core/instance_warning_states.h"
#include "core/message_ids.h"
#include "core/numeric_cast.h"
#include "fsvc/cleanup_guard.h"
#include "vek/vek_file_reader.h"
#include "zanqob/messages.h"
#include "zanqob/path_macros.h"

namespace {

// The script reader's context number.
constexpr int kScriptReaderContext = 30;

// The record's lists as the runtime takes them, converted once up front so
// that nothing can fail on a count once an instance exists.
struct RecordLists {
  explicit RecordLists(const zan_component_data& r)
      : searchPathCount(zanRecordListCount(r.search_path_data, r.search_path_count)),
        classPathCount(zanRecordListCount(r.class_path_data, r.class_path_count)),
        warningStateCount(zanRecordListCount(r.warning_state_data, r.warning_state_count)) {}
  std::int32_t searchPathCount;
  std::int32_t classPathCount;
  std::int32_t warningStateCount;
};

void copyPreferenceDir(qobOptions& options, const fsPathString& prefDir) {
  const std::size_t n = std::min(prefDir.size(), sizeof options.preference_dir - 1);
  std::memcpy(options.preference_dir, prefDir.data(), n);
  options.preference_dir[n] = '\0';
}

bool buildSearchPath(zanComponentPathListPtr& searchPath, const fsPathString& componentDir,
                     const zan_component_data& record, std::int32_t count) {
  char** list = nullptr;
  std::uint32_t kept = 0;
  if (!zanBuildComponentPathList(componentDir, record.search_path_data, count, &list, &kept,
                                 false)) {
    return false;
  }
  searchPath.reset(list);
  return true;
}

// The script reader serves the component's files; the plug-in reader loads
// its plug-ins.  False, with the message, when either cannot be made.
bool makeReaders(std::unique_ptr<WenQfileReader>& script, std::unique_ptr<VekFileReader>& plugins,
                 const fsPathString& componentDir) {
  script.reset(new (std::nothrow) WenQfileReader(kScriptReaderContext, componentDir.c_str()));
  if (!script) {
    zanPrintErrorMsg(ZANQOB_ERROR_INITIALIZING_READER, "WEN");
    return false;
  }
  plugins.reset(new (std::nothrow) VekFileReader());
  if (!plugins) {
    zanPrintErrorMsg(ZANQOB_ERROR_INITIALIZING_READER, "VEK");
    return false;
  }
  return true;
}

// Null, with the runtime's text written, when the runtime refuses.
qobInstance* constructInstance(const qobOptions& options, std::unique_ptr<WenQfileReader>& script,
                               std::unique_ptr<VekFileReader>& plugins) {
  qobInstance* made = nullptr;
  try {
    made = new qobInstance(options, script.get(), plugins.get());
  } catch (const qobInstantiationError& e) {
    zanDefaultErrorWriter(e.what());
    return nullptr;
  }
  // The instance has taken both readers over.
  script.release();
  plugins.release();
  return made;
}

// Class path and startup script of an instance that exists: failures of
// the class path are reported and passed over.
void finishInstance(qobInstance* instance, const fsPathString& componentDir,
                    const zan_component_data& record, std::int32_t classPathCount) {
  char** list = nullptr;
  std::uint32_t kept = 0;
  if (!zanBuildComponentPathList(componentDir, record.class_path_data, classPathCount, &list,
                                 &kept, true)) {
    zanPrintErrorMsg(ZANQOB_ERROR_CONSTRUCTING_CLASS_PATH);
    list = nullptr;
    kept = 0;
  }
  zanComponentPathListPtr classPath(list);
  // kept never exceeds the 32-bit count the list was built from.
  zanAddJavaClassPath(instance, classPath.get(), static_cast<std::int32_t>(kept));
}

}  // namespace

std::int32_t zanRecordListCount(const char* const* data, std::size_t count) {
  return data ? zan::toInt32(count) : 0;
}

bool zanCreateQOBInstance(qobInstance** instance, const zan_component_data* record, bool flag,
                          tavComponentType, tavTargetType, const zanPrintFunction& errorHandler,
                          const zanPrintFunction& printHandler, const fsPathString& componentDir,
                          const fsPathString& prefDir) {
  const RecordLists counts(*record);
  qobOptions options;
  options.set_error_handler(errorHandler);
  options.set_print_handler(printHandler);
  options.component_mode = true;
  options.interactive = false;

  // The runtime copies the list; it is freed with the option set.
  zanComponentPathListPtr searchPath;
  if (!buildSearchPath(searchPath, componentDir, *record, counts.searchPathCount) ||
      !zanAppendToProcessPath(componentDir, record->lib_path_data, record->lib_path_count)) {
    zanPrintErrorMsg(ZANQOB_ERROR_CONSTRUCTING_PATH);
    return false;
  }
  options.search_path = searchPath.get();

  std::unique_ptr<WenQfileReader> script;
  std::unique_ptr<VekFileReader> plugins;
  if (!makeReaders(script, plugins, componentDir)) return false;

  options.toolbox_prefix = zanRuntimePathMacros::getInstance()->get("$TOOLBOXPREFIX");
  options.host_flag = flag;
  copyPreferenceDir(options, prefDir);
  zanInstallDeployedJavaConfig();
  options.warning_states = counts.warningStateCount > 0 ? record->warning_state_data : nullptr;
  options.warning_state_count = static_cast<std::size_t>(counts.warningStateCount);

  *instance = constructInstance(options, script, plugins);
  if (!*instance) return false;
  // From here an exception must not leave a live, uncounted instance behind.
  fsCleanupFunctionGuard teardown([instance] { zanTearDownInstance(instance); });
  zanApplyWarningStates(record->warning_state_data, counts.warningStateCount);
  finishInstance(*instance, componentDir, *record, counts.classPathCount);
  zanIncrementInstanceCount();
  teardown.disarm();
  return true;
}
