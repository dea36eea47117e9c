#include "qob/script_lexer.h"

#include <cctype>
#include <cstdlib>

#include "qob/script_error.h"

namespace qob::script {
namespace {

const char* const kKeywords[] = {"if",     "elseif", "else",     "end",      "for",
                                 "while",  "break",  "continue", "return",   "function",
                                 "global"};

bool isKeyword(const std::string& word) {
  for (const char* k : kKeywords) {
    if (word == k) return true;
  }
  return false;
}

bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

class Lexer {
 public:
  explicit Lexer(std::string_view s) : src_(s) {}

  std::vector<Token> run() {
    while (pos_ < src_.size()) step();
    // The end of input belongs to the last line that has text.
    if (!src_.empty() && src_.back() == '\n' && line_ > 1) --line_;
    push(Token::Newline, "");
    push(Token::End, "");
    return std::move(out_);
  }

 private:
  char peek(size_t ahead = 0) const {
    return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : '\0';
  }
  bool inBrackets() const { return !nesting_.empty() && nesting_.back() != '('; }

  void push(Token::Kind kind, std::string text, double number = 0) {
    out_.push_back(Token{kind, line_, std::move(text), number});
  }

  // A token after which a quote is a transpose and a blank in brackets may
  // separate elements.
  bool lastIsValue() const {
    if (out_.empty()) return false;
    const Token& t = out_.back();
    switch (t.kind) {
      case Token::Number:
      case Token::String:
      case Token::Ident:
        return true;
      case Token::Keyword:
        return t.text == "end";
      case Token::Op:
        return t.text == ")" || t.text == "]" || t.text == "}" || t.text == "'" ||
               t.text == ".'";
      default:
        return false;
    }
  }

  void step() {
    char c = peek();
    if (c == ' ' || c == '\t' || c == '\r') {
      skipBlanks();
      return;
    }
    if (c == '%') {
      skipComment();
      return;
    }
    if (c == '.' && peek(1) == '.' && peek(2) == '.') {
      skipComment();  // the rest of the line is ignored
      if (peek() == '\n') {
        ++pos_;
        ++line_;
      }
      return;
    }
    if (c == '\n') {
      ++pos_;
      if (inBrackets()) {
        push(Token::Op, ";");
      } else {
        push(Token::Newline, "");
      }
      ++line_;
      return;
    }
    if (isDigit(c) || (c == '.' && isDigit(peek(1)))) {
      number();
      return;
    }
    if (isIdentStart(c)) {
      word();
      return;
    }
    if (c == '\'') {
      if (lastIsValue()) {
        ++pos_;
        push(Token::Op, "'");
      } else {
        string();
      }
      return;
    }
    op();
  }

  void skipBlanks() {
    bool valueBefore = lastIsValue();
    while (peek() == ' ' || peek() == '\t' || peek() == '\r') ++pos_;
    if (!inBrackets() || !valueBefore) return;
    // Inside brackets a blank separates elements unless a binary operator
    // follows it with a blank after ("[a - b]" is one element, "[a -b]" two).
    char c = peek();
    if (c == ',' || c == ';' || c == ']' || c == '}' || c == '\n' || c == '%' || c == '\0')
      return;
    if (c == '.' && peek(1) == '.' && peek(2) == '.') return;
    if ((c == '+' || c == '-') && peek(1) != ' ' && peek(1) != '\t' && peek(1) != '=') {
      push(Token::Op, ",");
      return;
    }
    if (isDigit(c) || isIdentStart(c) || c == '\'' || c == '(' || c == '[' || c == '{' ||
        (c == '.' && isDigit(peek(1))) || ((c == '~' || c == '!') && peek(1) != '=')) {
      push(Token::Op, ",");
    }
  }

  void skipComment() {
    while (pos_ < src_.size() && src_[pos_] != '\n') ++pos_;
  }

  void number() {
    size_t start = pos_;
    while (isDigit(peek())) ++pos_;
    // "1:3" and "x.field" never reach here; "1." followed by an operator
    // such as ".*" keeps the dot for the operator.
    if (peek() == '.' && peek(1) != '*' && peek(1) != '/' && peek(1) != '^' && peek(1) != '\'') {
      ++pos_;
      while (isDigit(peek())) ++pos_;
    }
    if (peek() == 'e' || peek() == 'E') {
      size_t save = pos_;
      ++pos_;
      if (peek() == '+' || peek() == '-') ++pos_;
      if (!isDigit(peek())) {
        pos_ = save;
      } else {
        while (isDigit(peek())) ++pos_;
      }
    }
    std::string text(src_.substr(start, pos_ - start));
    if (isIdentStart(peek())) throw ParseError(line_, "malformed number '" + text + "'");
    push(Token::Number, text, std::strtod(text.c_str(), nullptr));
  }

  void word() {
    size_t start = pos_;
    while (isIdentChar(peek())) ++pos_;
    std::string text(src_.substr(start, pos_ - start));
    push(isKeyword(text) ? Token::Keyword : Token::Ident, text);
  }

  void string() {
    ++pos_;
    std::string value;
    for (;;) {
      if (pos_ >= src_.size() || peek() == '\n') throw ParseError(line_, "unterminated string");
      char c = src_[pos_++];
      if (c == '\'') {
        if (peek() == '\'') {
          value += '\'';
          ++pos_;
          continue;
        }
        break;
      }
      value += c;
    }
    push(Token::String, value);
  }

  void op() {
    static const char* const kTwo[] = {"==", "~=", "!=", "<=", ">=", "&&", "||",
                                       ".*", "./", ".^", ".'"};
    for (const char* two : kTwo) {
      if (peek() == two[0] && peek(1) == two[1]) {
        pos_ += 2;
        push(Token::Op, std::string(two) == "!=" ? "~=" : two);
        return;
      }
    }
    char c = peek();
    static const std::string kOne = "+-*/\\^<>&|~!=(),;:[]{}.@";
    if (kOne.find(c) == std::string::npos) {
      throw ParseError(line_, std::string("unexpected character '") +
                                  (std::isprint(static_cast<unsigned char>(c)) ? std::string(1, c)
                                                                               : "?") +
                                  "'");
    }
    ++pos_;
    if (c == '(' || c == '[' || c == '{') nesting_.push_back(c);
    if ((c == ')' || c == ']' || c == '}') && !nesting_.empty()) nesting_.pop_back();
    push(Token::Op, c == '!' ? "~" : std::string(1, c));
  }

  std::string_view src_;
  size_t pos_ = 0;
  int line_ = 1;
  std::string nesting_;
  std::vector<Token> out_;
};

}  // namespace

std::vector<Token> tokenize(std::string_view source) { return Lexer(source).run(); }

}  // namespace qob::script
