// The engine's process-wide default print handlers: two callables from text
// to int, kept as copies until they are replaced or cleared.
#ifndef QOB_PRINT_HANDLERS_H
#define QOB_PRINT_HANDLERS_H

#include <functional>

namespace qob {

using print_function = std::function<int(const char*)>;

struct default_print_handler_pair {
  print_function first;
  print_function second;
};

// Keeps copies of both, dropping the previous pair.
void set_default_print_handlers(const print_function& first, const print_function& second);
// Copies of the current pair (empty functions when none was set).
default_print_handler_pair get_default_print_handlers();
// Drops the engine's copies.
void clear_default_print_handlers();

}  // namespace qob

#endif
