// The library's message catalogue as utility-library tables: ids, keys and
// English printf formats, and a Japanese table over the same ids with
// positional placeholders, in the Shift_JIS code page.
#ifndef ZANQOB_CORE_MESSAGE_CATALOGUE_H
#define ZANQOB_CORE_MESSAGE_CATALOGUE_H

#include "core/message_ids.h"
#include "kit/messages.h"

const ktMessageTable& zanMessageCatalogue();
const ktLanguageTable& zanJapaneseMessageCatalogue();

#endif
