// Texts of the Windows error codes.
#ifndef FSVC_ERROR_MESSAGE_H
#define FSVC_ERROR_MESSAGE_H

#include <cstdint>
#include <string>

// Stands for the calling thread's last error.
inline constexpr std::uint32_t fsLastError = 0xFFFFFFFFu;

// The system's text for `code` (fsLastError: the thread's last error), or
// "Error <code>" when the system has none.
std::string fsGetWinErrorMessage(std::uint32_t code);

#endif
