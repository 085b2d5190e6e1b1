// The window program on Windows, which cannot replace a process: it is started beside this one
// with the same arguments and console, and this one waits and ends with its status.
#include "platform/window_program.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/windows/wide_paths.h"

namespace {

// The folder of this program's own file, with its closing "\", "" when the system does not tell.
std::wstring own_folder() {
  std::wstring buffer(32768, L'\0');
  const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  if (n == 0 || n >= buffer.size()) return L"";
  buffer.resize(n);
  return buffer.substr(0, buffer.find_last_of(L"\\/") + 1);
}

// One argument as CommandLineToArgvW reads it back: quoted, with backslashes doubled before a
// quote and a quote escaped.
std::wstring quoted(const std::wstring& arg) {
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

}  // namespace

std::string own_program_folder() {
  const std::wstring folder = own_folder();
  return folder.empty() ? "" : program_path(folder);
}

int exec_window_program(const char* name, char** argv) {
  const std::wstring program = own_folder() + wide_text(name);
  std::wstring line = quoted(program);
  for (char** a = argv + 1; *a != nullptr; ++a) line += L" " + quoted(wide_text(*a));
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &start, &child)) {
    std::fprintf(stderr, "dabwick: the window program %s could not be started (error %lu)\n", name,
                 static_cast<unsigned long>(GetLastError()));
    return 1;
  }
  // Ctrl+C reaches the window program too, which leaves its recovery copy; this one waits.
  SetConsoleCtrlHandler(nullptr, TRUE);
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  return static_cast<int>(status);
}
