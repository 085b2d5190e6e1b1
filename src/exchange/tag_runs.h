// Behaviours as the tags of an Aseprite sprite and back, and the names of tags and boxes: the
// one place the sprite's export and import take them from, named and read as the sheets' JSON
// names and reads its frame tags and slices.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exchange/aseprite_format.h"
#include "files/enemy_file_format.h"

// Behaviour b's tag (b from 0), when its steps play one run of consecutive frames below
// `frames`: from..to ascending (forward), descending (reverse), from..to and back to from + 1
// (pingpong) or to..from and back to to - 1 (pingpong reverse). A run that two directions
// describe (one or two frames) is forward or reverse. Nothing for any other steps, or none.
std::optional<AseTag> behaviour_tag(const BehaviourRecord& behaviour, int frames,
                                    const std::string& title, size_t b);

// The steps a tag plays: its run in its direction, `repeat` times over (0 and 1: once).
size_t tag_step_count(const AseTag& tag);
std::vector<int> tag_frames(const AseTag& tag);

// The slice of box `kind` (the order of GameData::boxes), and the box a slice's name names
// (-1 for a slice of some other meaning).
std::string box_slice_name(const std::string& title, size_t kind);
int box_of_slice_name(const std::string& name, const std::string& title);
