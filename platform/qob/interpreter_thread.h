// The engine's interpreter thread.  Work handed to it runs there, one
// piece at a time, while the caller waits.
#ifndef QOB_INTERPRETER_THREAD_H
#define QOB_INTERPRETER_THREAD_H

#include <cstdint>
#include <functional>
#include <thread>

// Runs fn on the interpreter thread (started on first use) and returns its
// result; an exception of fn reaches the caller.  Called on the interpreter
// thread itself, fn runs at once.
int64_t qob_invoke_on_interpreter_thread(const std::function<int64_t()>& fn);

// The interpreter thread's id (a default id before it started).
std::thread::id qob_interpreter_thread_id();

#endif
