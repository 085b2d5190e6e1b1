// How a behaviour stands in a sprite sheet's JSON, and back: its steps as a frame tag (a run of
// consecutive frames played forward, backward or there and back, repeated), and the names of
// its tag and animation and of the boxes' slices. Every exporter and importer of tags and
// slices (the sheet's JSON, an Aseprite file) takes them from here, so that all name and read
// them alike.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "files/enemy_file_format.h"

// The directions of Aseprite's frame tags, by their names in its JSON.
enum class TagDirection { forward, reverse, pingpong, pingpong_reverse };
const char* direction_name(TagDirection direction);  // "forward", "reverse", "pingpong" ...
// False for a name that is none of the four.
bool direction_of_name(const std::string& name, TagDirection& direction);

struct TagRun {
  int from = 0, to = 0;  // the frames from..to, from <= to
  TagDirection direction = TagDirection::forward;
  int repeat = 1;  // plays of the run one after the other, at least 1
};

// The frames a run shows in turn: from..to forward, to..from reversed, from..to and back to
// from + 1 for a ping-pong (the ends shown once, so that looping shows each step once), to..from
// and back to to - 1 reversed; all of it `repeat` times.
std::vector<int> tag_run_frames(const TagRun& run);
// The run that the steps show, when they show exactly one: every step has a frame below
// `frames`, and the steps are tag_run_frames of a run (forward where a shorter reading fits,
// the fewest steps repeated). nullopt when they are not.
std::optional<TagRun> tag_run_of_steps(const std::vector<StepRecord>& steps, int frames);

// The names of the four boxes, in the order of GameData::boxes.
extern const std::array<const char*, 4> kBoxSliceNames;  // "attack 1", "attack 2", "hit 1", "hit 2"

// The names tags, animations and slices get. {behaviour} stands for what the thing is
// ("behaviour 3", "attack 1"), {title} for the enemy's title; the format ends with
// {behaviour}, so that a slice's name ends with its box's name.
constexpr const char* kDefaultTagFormat = "{title} {behaviour}";
constexpr const char* kBehaviourPlaceholder = "{behaviour}";
// "" when `format` may name tags, else why not.
std::string tag_format_refusal(const std::string& format);
// Behaviour b (from 0) as the JSON names it: "behaviour 1" through the format.
std::string behaviour_tag_name(const std::string& format, const std::string& title, size_t b);
// The slice of box `kind` (GameData::boxes order): "attack 1" through the format.
std::string box_slice_name(const std::string& format, const std::string& title, size_t kind);
// The box a slice named `name` holds: its name is a box's name, or ends in a blank and a box's
// name ("bat attack 1"); -1 for a slice of some other meaning.
int box_of_slice_name(const std::string& name);
