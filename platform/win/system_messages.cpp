#include "win/system_messages.h"

#include <cstdlib>
#include <cstring>

#include "win/last_error.h"

namespace {

struct Text {
  DWORD code;
  const char* text;
};

constexpr Text kTexts[] = {
    {ERROR_SUCCESS, "The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_INVALID_HANDLE, "The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command."},
    {ERROR_INVALID_DATA, "The data is invalid."},
    {ERROR_NOT_SAME_DEVICE, "The system cannot move the file to a different disk drive."},
    {ERROR_NO_MORE_FILES, "There are no more files."},
    {ERROR_GEN_FAILURE, "A device attached to the system is not functioning."},
    {ERROR_SHARING_VIOLATION,
     "The process cannot access the file because it is being used by another process."},
    {ERROR_LOCK_VIOLATION,
     "The process cannot access the file because another process has locked a portion of the "
     "file."},
    {ERROR_FILE_EXISTS, "The file exists."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {ERROR_DISK_FULL, "There is not enough space on the disk."},
    {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small."},
    {ERROR_DIR_NOT_EMPTY, "The directory is not empty."},
    {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
    {ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long."},
    {ERROR_DIRECTORY, "The directory name is invalid."},
    {ERROR_IO_DEVICE, "The request could not be performed because of an I/O device error."},
    {ERROR_CANT_RESOLVE_FILENAME, "The name of the file cannot be resolved by the system."},
};

}  // namespace

const char* winSystemMessageText(DWORD code) {
  for (const Text& t : kTexts) {
    if (t.code == code) return t.text;
  }
  return nullptr;
}

extern "C" DWORD FormatMessageA(DWORD flags, const void*, DWORD messageId, DWORD, char* buffer,
                                DWORD size, va_list*) {
  const char* text = (flags & FORMAT_MESSAGE_FROM_SYSTEM) ? winSystemMessageText(messageId) : nullptr;
  if (!text || !buffer) return SetLastError(ERROR_MR_MID_NOT_FOUND), 0;
  const std::size_t length = std::strlen(text);
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    // `size` is then the least number of bytes to allocate.
    const std::size_t bytes = length + 1 > size ? length + 1 : size;
    auto block = static_cast<char*>(std::malloc(bytes));
    if (!block) return SetLastError(ERROR_NOT_ENOUGH_MEMORY), 0;
    std::memcpy(block, text, length + 1);
    *reinterpret_cast<char**>(buffer) = block;
    return static_cast<DWORD>(length);
  }
  if (length + 1 > size) return SetLastError(ERROR_INSUFFICIENT_BUFFER), 0;
  std::memcpy(buffer, text, length + 1);
  return static_cast<DWORD>(length);
}

extern "C" void* LocalFree(void* block) {
  std::free(block);
  return nullptr;
}
