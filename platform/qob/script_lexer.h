// Tokens of the script language.  The lexer resolves the language's
// context rules itself: a quote after a value is a transpose, blanks inside
// brackets separate elements, a line break inside brackets ends a row, and
// "..." continues a statement on the next line.
#ifndef QOB_SCRIPT_LEXER_H
#define QOB_SCRIPT_LEXER_H

#include <string>
#include <string_view>
#include <vector>

namespace qob::script {

struct Token {
  enum Kind { Number, String, Ident, Keyword, Op, Newline, End };
  Kind kind;
  int line;
  std::string text;  // identifier, keyword, operator or the string's value
  double number = 0;
};

// Throws ParseError for a character or literal that cannot start a token.
std::vector<Token> tokenize(std::string_view source);

}  // namespace qob::script

#endif
