// The one place where internal exceptions become results of the exported
// interface.  Every export runs its body through one of these helpers.
#ifndef ZANQOB_CORE_BOUNDARY_H
#define ZANQOB_CORE_BOUNDARY_H

#include <exception>
#include <utility>

extern "C" void zancppSetLastError(const char* message);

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
// ("Unexpected error thrown" when it has none) and `failure` is returned.
template <class R, class F>
R guardedWithLastError(R failure, F&& body) noexcept {
  try {
    return std::forward<F>(body)();
  } catch (const std::exception& e) {
    const char* text = e.what();
    zancppSetLastError(text && *text ? text : kUnexpectedErrorText);
  } catch (...) {
    zancppSetLastError(kUnexpectedErrorText);
  }
  return failure;
}

}  // namespace zan

#endif
