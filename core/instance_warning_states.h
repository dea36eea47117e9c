// A component's warning states: texts "on:ID" or "off:ID" (blanks allowed
// after the colon; the first colon ends the state word, so an identifier may
// hold colons of its own).
#ifndef ZANQOB_CORE_INSTANCE_WARNING_STATES_H
#define ZANQOB_CORE_INSTANCE_WARNING_STATES_H

#include <cstdint>

// Applies the states in order; a text without a colon or with another
// state word prints its catalogue message and is skipped.  A null list or
// a count below 1 does nothing; a null text is skipped.
void zanApplyWarningStates(const char* const* states, std::int32_t count);

#endif
