#include "engine_fixture.h"

#include "qob/script_value.h"
#include "ry/ry.h"

void EngineTest::run(qobInstance* q, const std::string& text) {
  ASSERT_TRUE(q->EvalString(text.c_str())) << text << "\n" << q->GetLastError();
}

std::string EngineTest::value(qobInstance* q, const std::string& expression) {
  ryArray* out = nullptr;
  if (!q->EvalString(expression.c_str(), 1, &out)) return std::string("error: ") + q->GetLastError();
  qob::script::Value v(out);
  std::string text = qob::script::displayText(v);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}
