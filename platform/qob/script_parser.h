// Parser of the script language.  Every malformed input ends in ParseError
// with the line it was found on; nesting is bounded so that no input can
// exhaust the stack.
#ifndef QOB_SCRIPT_PARSER_H
#define QOB_SCRIPT_PARSER_H

#include <string_view>

#include "qob/script_ast.h"

namespace qob::script {

// A whole file: a function file when its first statement is "function".
Program parseProgram(std::string_view source);

}  // namespace qob::script

#endif
