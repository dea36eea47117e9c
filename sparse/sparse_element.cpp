#include "sparse/sparse_element.h"

#include "array/array_exceptions.h"
#include "ry/ry.h"
#include "sparse/sparse_editor.h"

namespace {

// The class tests come first, then the subscripts: nothing outside the
// array's storage or the host's list is ever read.
ryClassID checkedClass(const ryArray* array, bool realPart) {
  const ryClassID id = ryGetClassID(array);
  if (id == ryLOGICAL_CLASS && !realPart) throw ComplexNotSupportedException(id);
  if (id != ryLOGICAL_CLASS && id != ryDOUBLE_CLASS) throw SparseNotSupportedException(id);
  return id;
}

void checkSubscripts(const ryArray* array, std::uint64_t count, const std::uint64_t* s) {
  if (!s) throw IllegalArgumentException("Invalid argument");
  if (count < 2) throw IndexOutOfBoundsException("Incompatible number of dimensions");
  const std::uint64_t dims[2] = {ryGetM(array), ryGetN(array)};
  if (s[0] < 1 || s[0] > dims[0] || s[1] < 1 || s[1] > dims[1])
    throw IndexOutOfBoundsException(s, dims, 2);
}

// The first element of the value's asked part, in the target's class: the
// value's own class decides how its bytes read.  A sparse value's first
// element is the one stored at (0, 0), if any.
template <class T>
T firstElement(const ryArray* value, ryClassID target, bool realPart) {
  const void* data = realPart ? ryGetData(value) : (ryIsComplex(value) ? ryGetImagData(value) : nullptr);
  if (!data) return T{0};
  if (ryIsSparse(value)) {
    const std::uint64_t* jc = ryGetJc_730(value);
    if (jc[1] == 0 || ryGetIr_730(value)[0] != 0) return T{0};
  }
  T out{0};
  ryConvertBufferToType(&out, target, data, ryGetClassID(value), 1);
  return out;
}

void checkValue(const ryArray* value, ryClassID target) {
  if (!value || ryIsEmpty(value)) throw IllegalArgumentException("source element");
  if (!ryHoldsPlainElements(ryGetClassID(value))) throw TypeMismatchException(target, ryGetClassID(value));
}

}  // namespace

ryArray* sparseGetElement(const ryArray* array, std::uint64_t count, const std::uint64_t* subscripts,
                          bool realPart) {
  const ryClassID id = checkedClass(array, realPart);
  checkSubscripts(array, count, subscripts);
  // The editor only reads here, so it never writes anything back.
  SparseEditor editor(const_cast<ryArray*>(array));
  const std::uint64_t r = subscripts[0] - 1, c = subscripts[1] - 1;
  ryArray* result = id == ryDOUBLE_CLASS ? ryCreateDoubleScalar(editor.getDouble(r, c, realPart))
                                         : ryCreateLogicalScalar(editor.getLogical(r, c, true));
  if (!result) throw MemoryException();
  return result;
}

void sparseSetElement(const ryArray* value, ryArray* array, std::uint64_t count,
                      const std::uint64_t* subscripts, bool realPart) {
  const ryClassID id = checkedClass(array, realPart);
  checkSubscripts(array, count, subscripts);
  checkValue(value, id);
  const std::uint64_t r = subscripts[0] - 1, c = subscripts[1] - 1;
  bool written;
  {
    SparseEditor editor(array);
    written = id == ryDOUBLE_CLASS
                  ? editor.setDouble(r, c, firstElement<double>(value, id, realPart), realPart)
                  : editor.setLogical(r, c, firstElement<ryLogical>(value, id, true), true);
  }
  // The editor has handed back whatever grew; the element itself is absent.
  if (!written) throw MemoryException();
}
