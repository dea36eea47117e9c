// The exported exception of the C++ array interface: a standard exception
// holding one shared error record.
#ifndef ZANQOB_PL_EXCEPTION_H
#define ZANQOB_PL_EXCEPTION_H

#include <exception>

#include "zanqob/error_info.h"
#include "zanqob/export.h"

class ZANQOB_API plException : public std::exception {
 public:
  // Each constructor makes or shares a record; a missing message or record
  // stands for "Unspecified error".  Should no record be obtainable, the
  // exception holds none and what() is "".
  plException() noexcept;
  plException(const char* message) noexcept;
  plException(const plException& other) noexcept;
  // Shares `info`, adding a reference.
  plException(error_info* info) noexcept;
  // Holds `info`; adds a reference only when `addRef` is true, otherwise the
  // caller's reference is handed over.
  plException(error_info* info, bool addRef) noexcept;
  // A new record from e.what().
  plException(const std::exception& e) noexcept;
  ~plException() override;

  plException& operator=(const std::exception& e) noexcept;
  plException& operator=(const plException& other) noexcept;

  // The record's message; "" when there is none.  Valid while the record
  // lives.
  const char* what() const noexcept override;

  // Throws the calling thread's last error, taking it out of the slot.
  [[noreturn]] static void raise_error();
  // Throws the calling thread's last error when one is pending.
  static void check_raise_error();

  // Writes the record's stack trace, if it has frames, to standard error.
  void print_stack_trace();

 private:
  int get_stack_trace(char*** frames);

  error_info* info_;
};

#endif
