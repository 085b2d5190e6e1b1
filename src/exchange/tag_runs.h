// Behaviours as the tags of sprite tools: a behaviour whose steps play one run of consecutive
// frames (ascending, descending, or there and back) is a tag of that run and direction, and a
// tag read back is the steps it plays. The names tags and boxes go by in an export.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exchange/aseprite_format.h"
#include "files/enemy_file_format.h"

struct TagRun {
  int from = 0, to = 0;  // from <= to
  AseDirection direction = AseDirection::forward;
};

// The run a behaviour's steps play, when they play one: from..to (forward), to..from
// (reverse), from..to and back to from + 1 (pingpong), to..from and back to to - 1 (pingpong
// reverse), every frame below `frames`. A run that two directions describe (one or two frames)
// is forward or reverse. Nothing for any other steps, or none.
std::optional<TagRun> behaviour_run(const BehaviourRecord& behaviour, int frames);

// The frames a tag plays, `repeat` times over (0 and 1: once), as steps would show them.
std::vector<int> run_frames(const TagRun& run, int repeat);

// The name of behaviour b's tag (b from 0), as the sheets name their frame tags.
std::string behaviour_tag_name(const std::string& title, size_t b);
// The name of box `kind`'s slice (the order of GameData::boxes), as the sheets name them.
std::string box_slice_name(const std::string& title, size_t kind);
