// Behaviours as the tags of an Aseprite sprite and back, and the names of its tags and boxes:
// the sprite's side of sheet_tags.h, so that a sprite's tags and slices are named, found and
// read as the sheets' JSON names, finds and reads its frame tags and slices.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exchange/aseprite_format.h"
#include "exchange/sheet_tags.h"
#include "files/enemy_file_format.h"

// Behaviour b's tag (b from 0), when its steps play one run of frames below `frames`
// (tag_run_of_steps), named through `format` with `title`; its repeat count the run's plays
// when they are more than one, else 0 (for ever, as a behaviour loops).
std::optional<AseTag> behaviour_tag(const BehaviourRecord& behaviour, int frames,
                                    const std::string& format, const std::string& title, size_t b);

// The steps a tag plays (tag_run_frames): its run in its direction, `repeat` times over (0 and
// 1: once); their count worked out first, so that a repeat count need not be played to be
// refused.
size_t tag_step_count(const AseTag& tag);
std::vector<int> tag_frames(const AseTag& tag);
