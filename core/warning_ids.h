// Identifiers under which the library issues its switchable warnings.
#ifndef ZANQOB_CORE_WARNING_IDS_H
#define ZANQOB_CORE_WARNING_IDS_H

inline constexpr const char* zanWarningExtract = "QOB:Extract";
inline constexpr const char* zanWarningExtractNotExclusive = "QOB:ExtractNotExclusive";
inline constexpr const char* zanWarningPkaLockWaitTimedOut = "QOB:PkaLockWaitTimedOut";

#endif
