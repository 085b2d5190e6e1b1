// The error codes of the file services, in the common numbering the editor's error handler
// understands, and the attributes a folder search asks for.
#pragma once

// Error codes in the common numbering the editor's error handler understands.
enum FileError : int {
  kFileOk = 0,
  kOutOfMemory = 7,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kInputPastEnd = 62,
  kFileTooLarge = 63,  // longer than a file of its kind can be: refused before it is read
  kDiskFull = 61,
  kPermissionDenied = 70,
  kPathFileAccess = 75,
  kPathNotFound = 76,
};

constexpr int kAttributeDirectory = 16;
constexpr int kAttributeArchive = 32;
