/*
 * Words a failed read by its error code, with size_text spelling out the limit when the file was
 * too large.
 */
#include "files/read_limits.h"

#include "platform/directory.h"

std::string size_text(size_t bytes) {
  constexpr size_t kMegabyte = size_t{1} << 20;
  if (bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
  std::string digits = std::to_string(bytes);
  // Going from the right keeps the remaining positions valid: 1234567 becomes 1234,567, then
  // 1,234,567.
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits + " bytes";
}

std::string read_failure(int code, size_t limit) {
  if (code == kFileNotFound || code == kPathNotFound) return "not there";
  if (code == kPermissionDenied) return "may not be read";
  if (code == kPathFileAccess) return "not a file";
  if (code == kFileTooLarge) return "too large (over " + size_text(limit) + ")";
  if (code == kOutOfMemory) return "out of memory while reading it";
  return "could not be read";
}
