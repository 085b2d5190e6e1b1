/*
 * Converts text and paths between UTF-8 and UTF-16. Both text conversions ask the system for the
 * length first, then for the content, and give an empty string when that length is zero. wide_path
 * builds on wide_text and adds the long-path prefix; program_path takes it off before utf8_text.
 */
#include "platform/windows/wide_paths.h"

#include <windows.h>

#include <algorithm>

namespace {

// The most characters the plain (unprefixed) calls take, with the closing zero.
constexpr size_t kPlainPathLimit = 259;

bool has_drive(const std::wstring& p) {
  return p.size() >= 2 && p[1] == L':' &&
         ((p[0] >= L'A' && p[0] <= L'Z') || (p[0] >= L'a' && p[0] <= L'z'));
}

}  // namespace

std::wstring wide_text(const std::string& utf8) {
  if (utf8.empty()) return L"";
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(std::max(n, 0)), L'\0');
  if (n > 0)
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string utf8_text(const std::wstring& wide) {
  if (wide.empty()) return "";
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<size_t>(std::max(n, 0)), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                        nullptr, nullptr);
  return out;
}

std::wstring wide_path(const std::string& path) {
  std::wstring p = wide_text(path);
  std::replace(p.begin(), p.end(), L'/', L'\\');
  if (p.rfind(L"\\\\?\\", 0) == 0) return p;
  // "C:" alone would be the current folder of drive C, which this program never means.
  if (has_drive(p) && (p.size() == 2 || p[2] != L'\\')) p.insert(2, L"\\");
  if (p.size() < kPlainPathLimit) return p;
  // The prefix turns off the system's handling of "." and "..", so the path is made full first.
  // This count includes the closing zero, the next call's does not: used >= n means the result did
  // not fit.
  const DWORD n = GetFullPathNameW(p.c_str(), 0, nullptr, nullptr);
  if (n == 0) return p;
  std::wstring full(n, L'\0');
  const DWORD used = GetFullPathNameW(p.c_str(), n, full.data(), nullptr);
  if (used == 0 || used >= n) return p;
  full.resize(used);
  // \\server\share\a becomes \\?\UNC\server\share\a.
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::string program_path(const std::wstring& wide) {
  std::wstring p = wide;
  // Tested before the shorter prefix, which also matches these paths and would leave "UNC\server"
  // behind.
  if (p.rfind(L"\\\\?\\UNC\\", 0) == 0)
    p = L"\\\\" + p.substr(8);
  else if (p.rfind(L"\\\\?\\", 0) == 0)
    p = p.substr(4);
  std::string out = utf8_text(p);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}
