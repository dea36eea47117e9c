/* Proves the exported C interface usable from plain C: every header compiles
 * as C, and the functions give the documented results. */
#include "zanqob/application.h"
#include "zanqob/array_buffer.h"
#include "zanqob/array_calls.h"
#include "zanqob/array_creation.h"
#include "zanqob/array_list.h"
#include "zanqob/array_ref.h"
#include "zanqob/char_buffer.h"
#include "zanqob/com_registration.h"
#include "zanqob/component_categories.h"
#include "zanqob/component_data.h"
#include "zanqob/component_info.h"
#include "zanqob/component_instance.h"
#include "zanqob/error_info.h"
#include "zanqob/feval.h"
#include "zanqob/file_utilities.h"
#include "zanqob/gateway_table.h"
#include "zanqob/guid.h"
#include "zanqob/instance.h"
#include "zanqob/instance_handle.h"
#include "zanqob/last_error.h"
#include "zanqob/main.h"
#include "zanqob/messages.h"
#include "zanqob/native_array_exchange.h"
#include "zanqob/numeric.h"
#include "zanqob/output_handler.h"
#include "zanqob/path_macros.h"
#include "zanqob/pka_component_data.h"
#include "zanqob/ref_count_obj.h"
#include "zanqob/runtime_lock.h"
#include "zanqob/stream_handle.h"
#include "zanqob/task_string.h"
#include "zanqob/user_data.h"
#include "zanqob/wide_string.h"

#include <stdio.h>
#include <string.h>

static int failures = 0;

static void expect(int ok, const char* what) {
  if (!ok) {
    fprintf(stderr, "c api: %s\n", what);
    ++failures;
  }
}

static int same(const char* a, const char* b) { return a && b && strcmp(a, b) == 0; }

/* An error_info is a ref_count_obj; C spells the conversion out. */
#define AS_OBJ(e) ((ref_count_obj*)(e))

static void componentRecord(void) {
  const char* search[] = {"s0", "s1"};
  const char* warnings[] = {"off:QOB:Extract"};
  zan_component_data* d = zanCreateComponentData(
      "key", "name", NULL, "session", search, 2, NULL, 0, NULL, 0, NULL, 0, NULL, 0, "uuid",
      "dir", warnings, 1);
  expect(d != NULL, "record created");
  if (!d) return;
  expect(same(d->component_name, "name") && d->extract_subdir == NULL, "name words");
  expect(d->search_path_count == 2 && same(d->search_path_data[1], "s1"), "search path");
  expect(d->class_path_data == NULL && d->class_path_count == 0, "empty class path");
  expect(same(d->component_uuid, "uuid") && same(d->component_dir, "dir"), "uuid and dir");
  expect(d->warning_state_count == 1 && same(d->warning_state_data[0], "off:QOB:Extract"),
         "warning states");
  expect(d->main_output_count == 0, "main output count");
  zanDestroyComponentData(d);
  zanDestroyComponentData(NULL);
}

static void lastError(void) {
  error_info* e = NULL;
  char* frameList[] = {"in f", "in g"};
  char** frames = frameList;
  char** got = NULL;

  expect(zancppErrorCheck() == 1, "nothing pending at start");
  zancppSetLastError("from C");
  expect(zancppErrorCheck() == 0, "pending after set");
  expect(zancppGetLastError(&e) == 0 && e != NULL, "taken");
  expect(same(error_info_get_message(e), "from C"), "message");
  expect(zancppErrorCheck() == 1, "nothing pending after take");
  expect(ref_count_obj_release(AS_OBJ(e)) == 0, "taken record released");
  expect(zancppGetLastError(&e) == 0 && e == NULL, "nothing to take");
  expect(zancppGetLastError(NULL) == -1, "null out refused");

  zancppSetLastErrorWithStackTrace("traced", &frames, 2);
  expect(zancppGetLastError(&e) == 0 && e != NULL, "traced taken");
  if (e) {
    expect(error_info_get_stack_trace(e, &got) == 2, "frame count");
    expect(got && same(got[0], "in f") && same(got[1], "in g"), "frames");
    ref_count_obj_release(AS_OBJ(e));
  }
}

static void errorRecord(void) {
  error_info* e = NULL;
  expect(zancppCreateError(NULL, "x") == -1, "null out refused");
  expect(zancppCreateError(&e, NULL) == 0 && e != NULL, "record created");
  if (!e) return;
  expect(same(error_info_get_message(e), "Unspecified error"), "null message");
  expect(ref_count_obj_addref(AS_OBJ(e)) == 2, "addref");
  expect(ref_count_obj_release(AS_OBJ(e)) == 1, "release");
  expect(ref_count_obj_release(AS_OBJ(e)) == 0, "last release");
}

static void charBuffers(void) {
  char_buffer* a = NULL;
  char_buffer* b = NULL;
  error_info* e = NULL;

  expect(zanCreateCharBuffer(&a, "abc") == 0 && a != NULL, "text created");
  expect(zanCreateCharBuffer(&b, NULL) == 0 && b != NULL, "null text created");
  if (!a || !b) return;
  expect(char_buffer_size(a) == 3 && same(char_buffer_get_buffer(a), "abc"), "text read");
  expect(char_buffer_size(b) == 0 && same(char_buffer_get_buffer(b), ""), "null text is empty");
  expect(char_buffer_compare_to(b, a) < 0 && char_buffer_compare_to(a, b) > 0, "ordered");
  expect(char_buffer_set_buffer(b, "abc") == 0 && char_buffer_compare_to(a, b) == 0,
         "replaced and equal");
  expect(char_buffer_compare_to(a, NULL) == -1, "null other");
  expect(ref_count_obj_addref(AS_OBJ(a)) == 2 && ref_count_obj_release(AS_OBJ(a)) == 1,
         "counted");
  expect(ref_count_obj_release(AS_OBJ(a)) == 0 && ref_count_obj_release(AS_OBJ(b)) == 0,
         "released");

  expect(zanCreateCharBuffer(NULL, "x") == -1, "null out refused");
  expect(zancppGetLastError(&e) == 0 && e && same(error_info_get_message(e), "Invalid input"),
         "refusal reported");
  if (e) ref_count_obj_release(AS_OBJ(e));
}

static void arrays(void) {
  array_ref* m = NULL;
  array_ref* copy = NULL;
  array_ref* bytes = NULL;
  array_ref* back = NULL;
  array_ref* untouched = NULL;
  char_buffer* text = NULL;
  error_info* e = NULL;
  const double values[6] = {1, 2, 3, 4, 5, 6};
  double read[6] = {0};
  ryInt32 ints[6] = {0};

  expect(zanGetMatrix(&m, 2, 3, ryDOUBLE_CLASS, ryREAL) == 0 && m != NULL, "matrix created");
  if (!m) return;
  expect(array_ref_set_numeric_ryDouble(m, values, 6) == 0, "values written");
  expect(array_handle_get_numeric_ryDouble(m, read, 6) == 0 && read[5] == 6, "values read");
  expect(array_ref_get_numeric_ryInt32(m, ints, 6) == 0 && ints[2] == 3, "values converted");
  expect(array_ref_number_of_elements(m) == 6 && array_ref_classID(m) == ryDOUBLE_CLASS, "queried");

  copy = array_ref_deep_copy(m);
  expect(copy != NULL && array_ref_equals(m, copy) && array_ref_compare_to(m, copy) == 0,
         "copy compares equal");
  expect(array_ref_hash_code(m) == array_ref_hash_code(copy), "copy hashes alike");

  text = array_ref_to_string(m);
  expect(text != NULL && char_buffer_size(text) > 0 && strchr(char_buffer_get_buffer(text), '6'),
         "printed");

  bytes = array_ref_serialize(m);
  expect(bytes != NULL && array_ref_classID(bytes) == ryUINT8_CLASS, "serialised");
  expect(zanDeserializeArray(&back, &bytes) == 0 && back != NULL && array_ref_equals(back, m),
         "deserialised");

  expect(zanGetScalarDouble(NULL, 1, 0, 0) == -1, "null out refused");
  expect(zancppGetLastError(&e) == 0 && e && same(error_info_get_message(e), "Invalid input"),
         "refusal reported");
  if (e) ref_count_obj_release(AS_OBJ(e));
  e = NULL;
  expect(zanGetNumericSparse(&untouched, 0, NULL, 0, NULL, 0, NULL, NULL, 1, 1, 1, ryLOGICAL_CLASS,
                             ryREAL) == -1 && untouched == NULL,
         "refused sparse class, output untouched");
  expect(zancppGetLastError(&e) == 0 && e &&
             same(error_info_get_message(e), "Sparse not support for type: logical"),
         "sparse refusal reported");
  if (e) ref_count_obj_release(AS_OBJ(e));

  if (text) ref_count_obj_release(AS_OBJ(text));
  if (back) ref_count_obj_release(AS_OBJ(back));
  if (bytes) ref_count_obj_release(AS_OBJ(bytes));
  if (copy) ref_count_obj_release(AS_OBJ(copy));
  expect(ref_count_obj_release(AS_OBJ(m)) == 0, "released");
}

/* A list filled from C, read back and turned into a cell. */
static void arrayLists(void) {
  array_buffer* list = NULL;
  array_buffer* refused = NULL;
  array_ref* item = NULL;
  array_ref* cell = NULL;
  array_ref* read = NULL;
  double value = 0;
  int i;

  expect(zancppGetArrayBuffer(&list, 0) == 0 && list != NULL, "list created");
  if (!list) return;
  for (i = 1; i <= 7; ++i) {
    item = NULL;
    expect(zanGetScalarDouble(&item, i, 0, 0) == 0, "entry created");
    expect(array_buffer_add(list, item) == 0, "entry added");
    if (item) ref_count_obj_release(AS_OBJ(item));
  }
  expect(array_buffer_size(list) == 7, "seven entries");
  read = array_buffer_get(list, 6);
  expect(read && array_ref_get_numeric_ryDouble(read, &value, 1) == 0 && value == 6,
         "sixth entry read back");
  if (read) ref_count_obj_release(AS_OBJ(read));
  expect(array_buffer_remove(list, 1) == 0 && array_buffer_size(list) == 6, "first removed");

  cell = array_buffer_to_cell(list, 2, 3);
  expect(cell && array_ref_classID(cell) == ryCELL_CLASS && array_ref_number_of_elements(cell) == 3,
         "1 x 3 cell made");
  if (cell) ref_count_obj_release(AS_OBJ(cell));

  expect(zancppGetArrayBuffer(&refused, (size_t)1 << 61) == -1 && refused == NULL,
         "oversized list refused");
  expect(zancppFeval(NULL, "f", 1, &refused, list) == -1 && refused == NULL,
         "call without an instance refused");
  expect(ref_count_obj_release(AS_OBJ(list)) == 0, "list released");
}

static void printedArrays(void) {
  char* text = NULL;
  expect(zancppArrayToString(NULL, &text) == -1 && text == NULL, "null array refused");
}

static void runtimeLock(void) {
  zanAcquireMutex();
  zanAcquireMutex();
  zanReleaseMutex();
  zanReleaseMutex();
}

static void guidText(void) {
  GUID g;
  char text[39];
  expect(zanGUIDFromString("{0123ABCD-4567-89EF-FEDC-BA9876543210}", &g) == 1, "guid parsed");
  zanGUIDtochar(&g, text, (int32_t)sizeof text);
  expect(same(text, "{0123ABCD-4567-89EF-FEDC-BA9876543210}"), "guid written");
  expect(zanUnregisterServer(NULL, "A", "A.1") == (HRESULT)0x80070057, "null class refused");
}

static void componentInfo(void) {
  _TYPELIB_INFO* info = NULL;
  expect(zanGetLIBIDInfo(NULL, 1, 0, 0, &info) == (HRESULT)0x80070057, "null library refused");
  zanFreeComponentInfo(&info);
  zanFreeComponentInfo(NULL);
  expect(info == NULL, "empty list freed");
}

static void componentCategories(void) {
  _TYPELIB_INFO* info = NULL;
  expect(zanUnRegisterZelCorXLComponent(NULL, "A", "A.1") == (HRESULT)0x80070057,
         "null add-in class refused");
  expect(zanUnRegisterZelCorCOMComponent(NULL, "A", "A.1") == (HRESULT)0x80070057,
         "null COM class refused");
  expect(zanGetComponentInfo(NULL, 0, 0, 0, 3, NULL) == (HRESULT)0x80070057, "null output refused");
  expect(info == NULL, "output untouched");
}

int main(void) {
  componentRecord();
  componentCategories();
  guidText();
  componentInfo();
  lastError();
  errorRecord();
  charBuffers();
  arrays();
  arrayLists();
  printedArrays();
  runtimeLock();
  if (failures == 0) printf("c api: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
