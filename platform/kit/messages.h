// Utility-library message tables: keyed catalogues registered with a memory
// context, optional language tables over the same ids, and formatting of a
// message by id in the message context's language.
#ifndef KIT_MESSAGES_H
#define KIT_MESSAGES_H

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "kit/warnings.h"

#ifdef __cplusplus
extern "C" {
#endif

// A primary table: ids, keys and printf-style English texts, count entries
// each.  An id is the facility shifted left by 16 plus the message number.
typedef struct ktMessageTable {
  uint32_t count;
  uint32_t facility;
  const uint32_t* ids;
  const char* const* keys;
  const char* const* texts;
  const char* end;  // an empty text ends the record
} ktMessageTable;

// A language table: texts for the ids of one facility, in the order of the
// id array.  Texts use positional placeholders "%1", "%2" ... that stand for
// the first, second ... conversion of the English text; "%%" is a percent.
typedef struct ktLanguageTable {
  const uint32_t* facility;
  const uint32_t* const* ids;
  const char* const* const* texts;
  const uint32_t* count;
} ktLanguageTable;

typedef struct ktMessageContext ktMessageContext;

// Both return 0, or -1 for a null or inconsistent argument.
int kt_mem_add_primary_message_table(ktMemoryContext* memory, const ktMessageTable* table);
int kt_mem_add_language(ktMemoryContext* memory, const char* language,
                        const ktLanguageTable* table);

// Tables registered so far (for tests and diagnostics).
int kt_mem_message_table_count(ktMemoryContext* memory);
int kt_mem_language_table_count(ktMemoryContext* memory, const char* language);

// The process's message context, over ktGetMemoryContext(); English until
// another registered language is chosen.
ktMessageContext* ktGetMessageContext(void);
// Chooses the language of later lookups ("en" for the primary texts).
void ktSetMessageLanguage(ktMessageContext* context, const char* language);

// The unformatted text of an id in the context's language (the English one
// when the language has none), or null for an unknown id.
const char* kt_get_message(ktMessageContext* context, uint32_t id);

// Formats message id with args into buffer (at most size - 1 characters and
// a NUL).  Returns the length of the whole formatted text, which may exceed
// what fit, or -1 for an unknown id or a bad format.
int kt_vsprintm(ktMessageContext* context, char* buffer, size_t size, uint32_t id,
                va_list args);
int kt_sprintm(ktMessageContext* context, char* buffer, size_t size, uint32_t id, ...);

// Messages formatted so far by kt_vsprintm and kt_vswarning_id.
long kt_message_format_count(void);

#ifdef __cplusplus
}
#endif

#endif
