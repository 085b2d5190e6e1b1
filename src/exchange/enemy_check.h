// What is wrong with an enemy on disk, as `dabwick check` reports it: everything loading would
// refuse or pass over, and what the game would trip on.
#pragma once

#include <string>
#include <vector>

#include "files/file_services.h"

struct EnemyProblem {
  int line = 0;       // the line of the enemy file it concerns, 0 for none
  std::string image;  // the frame image it concerns ("a3.spr"), "" for none
  std::string message;
};

// The problems of the enemy `name` names (as Open takes it), in the order of the enemy file's
// lines, then by frame image. None for a clean enemy.
std::vector<EnemyProblem> check_enemy(const FileServices& disk, const std::string& name);

// One problem as a line of the report: "FILE:LINE: message", "FILE: a3.spr: message" or
// "FILE: message".
std::string problem_line(const std::string& file, const EnemyProblem& problem);
