// Failures of script code.  A parse error carries the line it was found on;
// a run-time error carries an identifier that script code may choose.
#ifndef QOB_SCRIPT_ERROR_H
#define QOB_SCRIPT_ERROR_H

#include <stdexcept>
#include <string>

namespace qob::script {

class ParseError : public std::runtime_error {
 public:
  ParseError(int line, const std::string& message)
      : std::runtime_error("Parse error at line " + std::to_string(line) + ": " + message),
        line_(line) {}
  int line() const noexcept { return line_; }

 private:
  int line_;
};

class ScriptError : public std::runtime_error {
 public:
  ScriptError(std::string identifier, const std::string& message)
      : std::runtime_error(message), identifier_(std::move(identifier)) {}
  explicit ScriptError(const std::string& message) : ScriptError("", message) {}
  const std::string& identifier() const noexcept { return identifier_; }

 private:
  std::string identifier_;
};

}  // namespace qob::script

#endif
