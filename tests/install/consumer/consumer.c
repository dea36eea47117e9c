/* A host built against an installed zanqob: it creates the application,
 * starts the sample component from its archive through the component cache
 * and calls the component's sumdiff(5, 3).  Prints "8 2" on success.
 *
 *   consumer ARCHIVE */
#include <stdio.h>

#include "ry/array.h"
#include "ry/create.h"
#include "ry/data.h"
#include "zanqob/application.h"
#include "zanqob/component_instance.h"
#include "zanqob/feval.h"
#include "zanqob/numeric.h"
#include "zanqob/pka_component_data.h"

static int writeText(const char* text) { return fputs(text ? text : "", stderr); }

static int call(qobInstance* instance) {
  ryArray* inputs[2] = {ryCreateDoubleScalar(5), ryCreateDoubleScalar(3)};
  ryArray* outputs[2] = {NULL, NULL};
  int code = 1;
  if (zanFeval(instance, "sumdiff", 2, outputs, 2, inputs) && outputs[0] && outputs[1]) {
    printf("%g %g\n", ryGetPr(outputs[0])[0], ryGetPr(outputs[1])[0]);
    code = 0;
  }
  for (int i = 0; i < 2; ++i) {
    ryDestroyArray(inputs[i]);
    ryDestroyArray(outputs[i]);
  }
  return code;
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  zan_component_data* record = zanLoadPkaToComponentData(argv[1]);
  if (!record) return 3;
  const char* options[] = {"-nojvm"};
  int code = 4;
  if (zanInitializeApplication(options, 1)) {
    void* instance = NULL;
    if (zanInitializeComponentInstancePkaFileToCache(&instance, record, false, 0,
                                                     zanGetTAVTargetType(false), writeText,
                                                     writeText, argv[1])) {
      code = call((qobInstance*)instance);
      zanTerminateInstance(&instance);
    }
  }
  zanTerminateApplication();
  zanDestroyComponentData(record);
  return code;
}
