// The start-up files of a folder (palette, settings and the name list the settings name) read
// by the readers start-up uses, before anything relies on them: the page checks an upload with
// this before it replaces its own files, and its stored files before the editor starts.
#pragma once

#include <string>

enum class DataFile { none, palette, settings, name_list };

struct DataFilesProblem {
  DataFile file = DataFile::none;  // the first that start-up could not read; none when all can
  std::string message;             // "default.pal: ... (error 62)"
};

// `folder` is a host path; the name list is found there as the settings file names it.
DataFilesProblem data_files_problem(const std::string& folder);
