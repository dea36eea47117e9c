// The one place where internal exceptions become results of the exported
// interface.  Every export runs its body through one of these helpers.
#ifndef ZANQOB_CORE_BOUNDARY_H
#define ZANQOB_CORE_BOUNDARY_H

#include <exception>
#include <new>
#include <utility>

#include "win/com_types.h"
#include "zanqob/runtime_lock.h"

extern "C" void zancppSetLastError(const char* message) noexcept;

namespace zan {

// Text stored for an exception that carries none.
inline constexpr const char* kUnexpectedErrorText = "Unexpected error thrown";

// Runs body(); any exception gives `failure`.  Nothing is recorded.
template <class R, class F>
R guarded(R failure, F&& body) noexcept {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    return failure;
  }
}

// As guarded(), for bodies without a result.
template <class F>
void guardedVoid(F&& body) noexcept {
  try {
    std::forward<F>(body)();
  } catch (...) {
  }
}

// Runs body(); an exception's text becomes the calling thread's last error
// and `failure` is returned.  A standard exception without text (such as a
// plException that holds no record) stores "Unspecified error"; only an
// exception of no standard kind stores "Unexpected error thrown".
template <class R, class F>
R guardedWithLastError(R failure, F&& body) noexcept {
  try {
    return std::forward<F>(body)();
  } catch (const std::exception& e) {
    const char* text = e.what();
    zancppSetLastError(text && *text ? text : nullptr);
  } catch (...) {
    zancppSetLastError(kUnexpectedErrorText);
  }
  return failure;
}

// The failure "value" of an operation without a result.
struct NoResult {};

template <class F>
void guardedWithLastError(NoResult, F&& body) noexcept {
  guardedWithLastError(0, [&] {
    std::forward<F>(body)();
    return 0;
  });
}

// The guarded frame of the array operations: guardedWithLastError() under
// the global runtime lock, which is held while the last error is stored and
// released on every path.
template <class R, class F>
auto lockedWithLastError(R failure, F&& body) noexcept {
  plLock lock;
  return guardedWithLastError(failure, std::forward<F>(body));
}

// The entry frame of the exported creation and exchange functions: under the
// lock, a null `out` throws NullOutput("Invalid input"); otherwise body()
// makes the object, which is stored in *out.  0 on success; -1 with the last
// error stored and *out untouched on failure.
template <class NullOutput, class T, class F>
int enteredWithLastError(T* out, F&& body) noexcept {
  return lockedWithLastError(-1, [&] {
    if (!out) throw NullOutput("Invalid input");
    *out = std::forward<F>(body)();
    return 0;
  });
}

// Runs body() for an export that answers an HRESULT: an allocation failure
// gives E_OUTOFMEMORY, any other exception E_FAIL.
template <class F>
HRESULT guardedHresult(F&& body) noexcept {
  try {
    return std::forward<F>(body)();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace zan

#endif
