// The settings file "dabwik.prf" and the name list file it names.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/editor.h"
#include "files/file_services.h"

constexpr const char* kSettingsFile = "dabwik.prf";
constexpr int kMaxNames = kNameSlots - 1;  // name_list holds entries 1..10

// Start-up: the name list file's name and frame_delay, then the names. A missing file, a read
// from a file that did not open (52), reading past the end (62) or text where a number belongs
// (13) go to `report` with their error code.
void read_settings(Editor& ed, const FileServices& disk, const std::function<void(int)>& report);

// Replaces the settings file; a failure leaves the old file as it was.
void write_settings_file(Editor& ed);
// The same, telling 0 or the error code.
int store_settings_file(Editor& ed, const FileServices& disk);

// The settings file's two lines: the list file's name as it is, and frame_delay as an item.
std::vector<uint8_t> settings_file_bytes(const std::string& name_list_file, int frame_delay);
