// Script values are native arrays.  Value owns one array; copying a Value
// makes a shared copy, so nothing is duplicated until it is changed.
#ifndef QOB_SCRIPT_VALUE_H
#define QOB_SCRIPT_VALUE_H

#include <string>
#include <vector>

#include "ry/types.h"

namespace qob::script {

class Value {
 public:
  Value() = default;
  // Takes the array over; a null array is refused as out of memory.
  explicit Value(ryArray* array);
  Value(const Value& other);
  Value(Value&& other) noexcept : a_(other.a_) { other.a_ = nullptr; }
  Value& operator=(Value other) noexcept {
    std::swap(a_, other.a_);
    return *this;
  }
  ~Value();

  ryArray* get() const { return a_; }
  bool isNull() const { return a_ == nullptr; }
  // Gives the array up to the caller.
  ryArray* release() {
    ryArray* a = a_;
    a_ = nullptr;
    return a;
  }
  // A shared copy for someone else to own.
  ryArray* sharedCopy() const;

 private:
  ryArray* a_ = nullptr;
};

using Values = std::vector<Value>;

// Arrays the stand-in refuses to make: more elements than this.
constexpr size_t kMaxElements = 10000000;
// Throws when rows x cols exceeds kMaxElements (or overflows).
void checkSize(size_t rows, size_t cols);

Value makeDouble(double value);
Value makeLogical(bool value);
Value makeString(const std::string& text);
Value makeDoubleMatrix(size_t rows, size_t cols);
Value makeEmpty();  // 0 x 0 double

size_t rows(const Value& v);
size_t cols(const Value& v);
size_t numel(const Value& v);
ryClassID classOf(const Value& v);

bool isText(const Value& v);
// The characters of a char array; throws ScriptError for anything else,
// naming what the text was for.
std::string textOf(const Value& v, const char* what);
// The elements as doubles (double, logical, char and the integer classes).
std::vector<double> numbersOf(const Value& v);
// A real numeric, logical or char scalar as a double.
double scalarOf(const Value& v, const char* what);
// True when not empty and every element is non-zero.
bool truthOf(const Value& v);

// A double (or logical) array of the given shape from column-major numbers.
Value fromNumbers(const std::vector<double>& numbers, size_t rows, size_t cols,
                  bool logical = false);
// The value converted to double, logical or char.
Value convert(const Value& v, ryClassID to);

// The text disp() shows for a value, ending in a newline.
std::string displayText(const Value& v);
// Number formatting of num2str: integers exactly, others with four decimals
// of precision.
std::string formatNumber(double value);

}  // namespace qob::script

#endif
