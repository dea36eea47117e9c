#include "core/instance_exit_reports.h"

#include <climits>
#include <cstddef>

#include "core/default_writers.h"
#include "core/message_ids.h"
#include "core/native_array_ptr.h"
#include "core/warning_issuer.h"
#include "objdict/object_dictionary.h"
#include "ry/query.h"
#include "ry/strings.h"
#include "zanqob/feval.h"

namespace {

zanPrintFunction reportWriter(qobInstance* instance) {
  qob::print_function handler = instance->GetSimplePrintHandler();
  if (handler) return handler;
  return zanDefaultErrorWriter;
}

int clampedCount(std::size_t n) { return n > INT_MAX ? INT_MAX : static_cast<int>(n); }

// The number of figures the query finds; 0 when the query fails.
std::size_t countFigures(qobInstance* instance, const char* query) {
  zan::NativeArrayPtr text(ryCreateString(query));
  if (!text) return 0;
  ryArray* inputs[1] = {text.get()};
  ryArray* found = nullptr;
  if (!zanInternalFeval(instance, "eval", 1, &found, 1, inputs)) found = nullptr;
  zan::NativeArrayPtr result(found);
  return result ? ryGetNumberOfElements(result.get()) : 0;
}

void reportFigures(const zanPrintFunction& writer, qobInstance* instance, const char* query,
                   const char* warningId, int messageId) {
  const std::size_t n = countFigures(instance, query);
  if (n == 0) return;
  zanIssueCatalogWarning(writer, warningId, messageId, clampedCount(n));
  zanIssueCatalogWarning(writer, warningId, ZANQOB_WAIT_FOR_MSG_AT_EXIT);
}

bool inUse(const ODClass& c) { return !c.isAbstract() && !c.isBuiltin() && c.liveObjectCount() > 0; }

}  // namespace

void zanWarnFiguresAtExit(qobInstance* instance) {
  const zanPrintFunction writer = reportWriter(instance);
  reportFigures(writer, instance,
                "findobj(allchild(0), 'flat', 'Type', 'figure', 'visible', 'off');",
                zanWarningInvisibleFiguresAtExit, ZANQOB_INVISIBLE_FIGURES_AT_EXIT);
  reportFigures(writer, instance,
                "findobj(allchild(0), 'flat', 'Type', 'figure', 'visible', 'on');",
                zanWarningVisibleFiguresAtExit, ZANQOB_VISIBLE_FIGURES_AT_EXIT);
}

void zanWarnClassesInUseAtExit(qobInstance* instance) {
  const zanPrintFunction writer = reportWriter(instance);
  for (ODBreadthOnlyIterator<ODApplicationEntry> apps(ODApplicationManager::getApplications(),
                                                       false);
       !apps.done(); apps.next()) {
    const ODApplication* app = apps.current()->getApplication();
    if (!app) continue;
    for (ODBreadthOnlyIterator<ODClass> classes(app->getLocalClasses(), false); !classes.done();
         classes.next()) {
      const ODClass* c = classes.current();
      if (!inUse(*c)) continue;
      zanIssueCatalogWarning(writer, zanWarningClassInUseAtExit, ZANQOB_CLASS_IN_USE_AT_EXIT,
                             c->name());
      zanIssueCatalogWarning(writer, zanWarningClassInUseAtExit, ZANQOB_WAIT_FOR_MSG_AT_EXIT);
    }
  }
}
