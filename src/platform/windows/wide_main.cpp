// Windows hands a program its arguments in UTF-16 (a narrow main would get them in the system's
// code page, losing every name outside it): they are passed on in UTF-8, the program's own
// text, to its main (src/main.cpp, built as dabwick_main for Windows). The standard input,
// output and error are made binary first: the C runtime's text mode would write CR LF for LF
// and end a read at a byte 0x1A, in the pictures and sheets that pass through them.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/windows/wide_paths.h"

int dabwick_main(int argc, char** argv);

int wmain(int argc, wchar_t** argv) {
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.push_back(utf8_text(argv[i]));
  std::vector<char*> pointers;
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  return dabwick_main(argc, pointers.data());
}
