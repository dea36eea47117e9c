#include "ry/sparse.h"

#include "ry/model.h"

namespace {

ryArray* sparse(ryClassID id, size_t rows, size_t cols, size_t nzmax, bool complex) {
  size_t cells = 0, jcCount = 0, irBytes = 0;
  if (!ry::checkedMul(rows, cols, &cells) || !ry::checkedAdd(cols, 1, &jcCount) ||
      !ry::checkedMul(nzmax, sizeof(size_t), &irBytes))
    return nullptr;
  size_t size = ry::elementSize(id);
  ry::BodyPtr body(new ry::Body);
  body->dims = {rows, cols};
  body->count = cells;
  body->sparse = true;
  body->nzmax = nzmax;
  body->ir = static_cast<size_t*>(ry::allocateElements(nzmax, sizeof(size_t)));
  body->jc = static_cast<size_t*>(ry::allocateElements(jcCount, sizeof(size_t)));
  body->pr = ry::allocateElements(nzmax, size);
  if (complex) body->pi = ry::allocateElements(nzmax, size);
  if (!body->ir || !body->jc || !body->pr || (complex && !body->pi)) return nullptr;
  return ry::Model::adopt(id, std::move(body));
}

ry::Body* sparseBody(const ryArray* a) {
  ry::Body* b = ry::Model::body(a);
  return b && b->sparse ? b : nullptr;
}

}  // namespace

extern "C" {

ryArray* ryCreateSparse_730(size_t rows, size_t cols, size_t nzmax, ryComplexity complexity) {
  return ry::noThrow<ryArray*>(
      nullptr, [&] { return sparse(ryDOUBLE_CLASS, rows, cols, nzmax, complexity != ryREAL); });
}

ryArray* ryCreateSparseLogicalMatrix_730(size_t rows, size_t cols, size_t nzmax) {
  return ry::noThrow<ryArray*>(nullptr,
                               [&] { return sparse(ryLOGICAL_CLASS, rows, cols, nzmax, false); });
}

size_t* ryGetIr_730(const ryArray* array) {
  ry::Body* b = sparseBody(array);
  return b ? b->ir : nullptr;
}

size_t* ryGetJc_730(const ryArray* array) {
  ry::Body* b = sparseBody(array);
  return b ? b->jc : nullptr;
}

size_t ryGetNzmax_730(const ryArray* array) {
  ry::Body* b = sparseBody(array);
  return b ? b->nzmax : 0;
}

void rySetNzmax_730(ryArray* array, size_t nzmax) {
  if (ry::Body* b = sparseBody(array)) b->nzmax = nzmax;
}

void rySetIr_730(ryArray* array, size_t* ir) {
  if (ry::Body* b = sparseBody(array)) b->ir = ir;
}

}
