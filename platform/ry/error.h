// Interpreter errors raised by the native array library.  The raise does not
// return: it throws ryInterpreterError, which the engine catches at the
// boundary of a call and turns into the instance's last error.
#ifndef RY_ERROR_H
#define RY_ERROR_H

#include <stdexcept>
#include <string>

class ryInterpreterError : public std::runtime_error {
 public:
  ryInterpreterError(std::string id, const std::string& message)
      : std::runtime_error(message), id_(std::move(id)) {}
  const std::string& identifier() const noexcept { return id_; }

 private:
  std::string id_;
};

extern "C" {
[[noreturn]] void ryErrMsgIdAndTxt(const char* id, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
[[noreturn]] void ryErrMsg(const char* message);
}

#endif
