#include "packer/manifest_root.h"

#include <cstring>

#include "packer/component_uuid.h"
#include "packer/packer_error.h"

namespace zanpack {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isNameChar(char c) {
  return !isSpace(c) && c != '=' && c != '>' && c != '/' && c != '<' && c != '"' && c != '\'';
}

class Scanner {
 public:
  explicit Scanner(const std::string& text) : text_(text) {}

  bool startsWith(const char* s) const { return text_.compare(at_, std::strlen(s), s) == 0; }
  bool atEnd() const { return at_ >= text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[at_]; }
  std::size_t position() const { return at_; }
  void advance(std::size_t n) { at_ += n; }
  void skipSpace() {
    while (!atEnd() && isSpace(text_[at_])) ++at_;
  }
  // Moves past the next `end`; throws when there is none.
  void skipPast(const char* end, const char* what) {
    std::size_t found = text_.find(end, at_);
    if (found == std::string::npos) throw Error(std::string("unterminated ") + what);
    at_ = found + std::strlen(end);
  }
  std::string name() {
    std::size_t begin = at_;
    while (!atEnd() && isNameChar(text_[at_])) ++at_;
    return text_.substr(begin, at_ - begin);
  }

 private:
  const std::string& text_;
  std::size_t at_ = 0;
};

void skipProlog(Scanner& s) {
  if (s.startsWith("\xEF\xBB\xBF")) s.advance(3);
  for (;;) {
    s.skipSpace();
    if (s.startsWith("<?")) {
      s.skipPast("?>", "processing instruction");
    } else if (s.startsWith("<!--")) {
      s.skipPast("-->", "comment");
    } else if (s.startsWith("<!")) {
      throw Error("document type declarations are not accepted");
    } else if (s.peek() == '<') {
      return;
    } else {
      throw Error(s.atEnd() ? "no root element" : "text before the root element");
    }
  }
}

RootAttribute readAttribute(Scanner& s, const std::string& document) {
  RootAttribute attribute;
  attribute.name = s.name();
  if (attribute.name.empty()) throw Error("malformed attribute in the root element");
  s.skipSpace();
  if (s.peek() != '=') throw Error("attribute '" + attribute.name + "' has no value");
  s.advance(1);
  s.skipSpace();
  char quote = s.peek();
  if (quote != '"' && quote != '\'') {
    throw Error("the value of attribute '" + attribute.name + "' is not quoted");
  }
  s.advance(1);
  attribute.valueBegin = s.position();
  std::size_t end = document.find(quote, attribute.valueBegin);
  if (end == std::string::npos) throw Error("unterminated value of '" + attribute.name + "'");
  attribute.valueEnd = end;
  attribute.value = document.substr(attribute.valueBegin, end - attribute.valueBegin);
  if (attribute.value.find('<') != std::string::npos) {
    throw Error("the value of attribute '" + attribute.name + "' holds '<'");
  }
  s.advance(end + 1 - s.position());
  return attribute;
}

}  // namespace

const RootAttribute* ManifestRoot::find(const std::string& name) const {
  for (const RootAttribute& a : attributes) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

ManifestRoot readManifestRoot(const std::string& document) {
  Scanner s(document);
  skipProlog(s);
  s.advance(1);
  ManifestRoot root;
  root.element = s.name();
  if (root.element.empty()) throw Error("malformed root element");
  root.nameEnd = s.position();
  for (;;) {
    bool spaced = isSpace(s.peek());
    s.skipSpace();
    if (s.peek() == '>' || s.startsWith("/>")) return root;
    if (s.atEnd()) throw Error("unterminated root element");
    if (!spaced) throw Error("malformed root element");
    RootAttribute attribute = readAttribute(s, document);
    if (root.find(attribute.name)) {
      throw Error("attribute '" + attribute.name + "' appears twice in the root element");
    }
    root.attributes.push_back(std::move(attribute));
  }
}

std::string manifestUuid(const std::string& document, const std::string& where) {
  ManifestRoot root;
  try {
    root = readManifestRoot(document);
  } catch (const Error& e) {
    throw Error(where + ": " + e.what());
  }
  if (root.element != "manifest") {
    throw Error(where + ": the root element is '" + root.element + "', not 'manifest'");
  }
  const RootAttribute* uuid = root.find("uuid");
  if (!uuid) throw Error(where + ": the manifest has no uuid attribute (zanpack new-uuid adds one)");
  std::string problem = uuidProblem(uuid->value);
  if (!problem.empty()) throw Error(where + ": " + problem);
  return uuid->value;
}

}  // namespace zanpack
