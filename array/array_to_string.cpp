#include "array/array_to_string.h"

#include <new>

#include "array/array_exceptions.h"
#include "kit/allocator.h"
#include "kit/print.h"
#include "plservices/array_printing.h"
#include "ry/ry.h"

namespace {

// Routes this thread's prints into a capture for its lifetime.
class ThreadPrintCapture {
 public:
  explicit ThreadPrintCapture(PrintCapture& capture) : print_(capture_print_text), context_(&capture) {
    ktSwapThreadPrintCapture(&print_, &context_);
  }
  ~ThreadPrintCapture() { ktSwapThreadPrintCapture(&print_, &context_); }
  ThreadPrintCapture(const ThreadPrintCapture&) = delete;
  ThreadPrintCapture& operator=(const ThreadPrintCapture&) = delete;

 private:
  ktPrintCallback print_;
  void* context_;
};

constexpr auto none = std::string::npos;

}  // namespace

template <class T>
T* KitAllocator<T>::allocate(std::size_t n) {
  if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
  void* p = ktMalloc(n * sizeof(T));
  if (!p) throw std::bad_alloc();
  return static_cast<T*>(p);
}

template <class T>
void KitAllocator<T>::deallocate(T* p, std::size_t) noexcept {
  ktFree(p);
}

template struct KitAllocator<char>;

int capture_print_text(const char* piece, void* capture) noexcept {
  auto* c = static_cast<PrintCapture*>(capture);
  if (!piece || !c) return 0;
  try {
    c->text += piece;
  } catch (...) {
    c->failed = true;
  }
  return static_cast<int>(c->text.size());
}

void trim_printed_form(std::string& text) {
  size_t first = text.find_first_not_of('\n');
  size_t last = text.find_last_not_of('\n');
  if (first == 0 && last != 0 && last != none && last < text.size()) text.erase(last + 1);
  size_t match = first == none ? none : text.find('\n', first);
  // A missing match lies beyond every position, but not beyond a missing last.
  bool oneLine = last != none && (match == none || match > last);
  if (!oneLine) return;
  size_t p = text.find_first_not_of(' ');
  if (p != none && p <= text.size() - 1) text.erase(0, p);
  size_t q = text.find_last_not_of(' ');
  if (q != none && q < text.size() - 1) text.erase(q + 1);
}

size_t array_to_string(const ryArray* array, std::string& text) {
  if (!array || ryIsEmpty(array)) {
    text = "[]";
    return text.size();
  }
  PrintCapture capture;
  {
    ThreadPrintCapture scope(capture);
    ioPrintArray(nullptr, array);
  }
  if (capture.failed) throw MemoryException();
  text.assign(capture.text.data(), capture.text.size());
  trim_printed_form(text);
  return text.size();
}
