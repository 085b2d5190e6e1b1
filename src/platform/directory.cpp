// Not built yet: every operation here does nothing.
#include "platform/directory.h"

std::string find_file(DirectorySearch&, const std::string&, int) { return ""; }
bool dos_pattern_matches(const std::string&, const std::string&) { return false; }
std::string current_directory() { return ""; }
char current_drive() { return 'C'; }
int drive_count() { return 0; }
void change_drive(char) {}
int change_directory(const std::string&) { return kPathNotFound; }
std::string resolve_path(const std::string& p) { return p; }
int read_whole_file(const std::string&, std::vector<uint8_t>&) { return kFileNotFound; }
int write_temp_file(const std::string&, const std::vector<uint8_t>&, std::string&) { return kDiskFull; }
int commit_file(const std::string&, const std::string&) { return kDiskFull; }
int write_whole_file(const std::string&, const std::vector<uint8_t>&) { return kDiskFull; }
int remove_file(const std::string&) { return kFileNotFound; }
int make_directory(const std::string&) { return kPathNotFound; }
int remove_directory(const std::string&) { return kPathNotFound; }
bool file_exists(const std::string&) { return false; }
bool directory_exists(const std::string&) { return false; }
std::vector<std::string> list_directory(const std::string&) { return {}; }
