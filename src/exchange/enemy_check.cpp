// The checks of an enemy: loading's own (the enemy file as a whole, each image as it reads),
// then what loading passes over: images whose size is not that of their frame line, images
// left from an older save after the last frame, steps that show frames the enemy does not
// have, follow numbers that name behaviours it does not have.
#include "exchange/enemy_check.h"

#include "core/editor.h"
#include "exchange/enemy_on_disk.h"

namespace {

int block_width(const std::vector<uint8_t>& block) { return (block[0] | (block[1] << 8)) / 8; }
int block_height(const std::vector<uint8_t>& block) { return block[2] | (block[3] << 8); }

std::string last_frame_text(int last_frame) {
  return last_frame < 0 ? "the enemy has no frames"
                        : "the last frame is " + std::to_string(last_frame);
}

void check_behaviours(const EnemyOnDisk& enemy, std::vector<EnemyProblem>& problems) {
  const EnemyFileData& data = enemy.read.data;
  const int last_frame = enemy.last_frame();
  const int behaviours = static_cast<int>(data.behaviours.size());
  for (int b = 0; b < behaviours; ++b) {
    const BehaviourRecord& behaviour = data.behaviours[b];
    const std::string which = "behaviour " + std::to_string(b + 1);
    for (size_t k = 0; k < behaviour.steps.size(); ++k) {
      const int frame = behaviour.steps[k].frame;
      if (frame > last_frame)  // -1 is a step with no frame, which the game passes over
        problems.push_back({enemy.read.lines.steps[b][k], "",
                            "step " + std::to_string(k + 1) + " of " + which + " shows frame " +
                                std::to_string(frame) + ", but " + last_frame_text(last_frame)});
    }
    for (size_t n = 0; n < behaviour.follow.size(); ++n) {
      const int follow = behaviour.follow[n];
      if (follow != 0 && (follow < 1 || follow > behaviours))  // 0 follows with nothing
        problems.push_back({enemy.read.lines.follows[b], "",
                            "follow number " + std::to_string(n + 1) + " of " + which +
                                " names behaviour " + std::to_string(follow) +
                                ", but the enemy has " + std::to_string(behaviours)});
    }
  }
}

void check_images(const FileServices& disk, const EnemyOnDisk& enemy,
                  std::vector<EnemyProblem>& problems) {
  const EnemyFileData& data = enemy.read.data;
  for (size_t f = 0; f < enemy.images.size(); ++f) {
    const int frame = static_cast<int>(f);
    const FrameImageRead& image = enemy.images[f];
    if (!image.ok) {
      problems.push_back({0, image_file_name(frame), image.error});
      continue;
    }
    const FrameRect& rect = data.frames[f].rect;
    const int w = block_width(image.block), h = block_height(image.block);
    if (w != rect.width || h != rect.height)
      problems.push_back({0, image_file_name(frame),
                          std::to_string(w) + " x " + std::to_string(h) + " pixels, but line " +
                              std::to_string(enemy.read.lines.frames[f]) + " says " +
                              std::to_string(rect.width) + " x " + std::to_string(rect.height)});
  }
  // Saving removes these; one that is there came from elsewhere or from an older save.
  for (int f = enemy.last_frame() + 1; f < kFrameCount; ++f)
    if (disk.file_exists(frame_image_path(enemy.names, f)))
      problems.push_back(
          {0, image_file_name(f), "after the last frame: " + last_frame_text(enemy.last_frame())});
}

}  // namespace

std::vector<EnemyProblem> check_enemy(const FileServices& disk, const std::string& name) {
  const EnemyOnDisk enemy = read_enemy_on_disk(disk, name);
  std::vector<EnemyProblem> problems;
  // A save that was cut short and could not be finished (a folder that may not be written):
  // what is read may mix the old enemy with the new.
  if (enemy.unfinished_save == SaveEnd::failed)
    problems.push_back({0, "", "a save was cut short and could not be finished"});
  // A lock file or a save record of someone else's beside it: the enemy was read as it stands.
  if (left_alone(enemy.unfinished_save))
    problems.push_back({0, "", save_end_note(enemy.unfinished_save, enemy.names)});
  if (!enemy.ok()) {
    problems.push_back({enemy.failure_line, "", enemy.failure});
    return problems;
  }
  check_behaviours(enemy, problems);
  check_images(disk, enemy, problems);
  return problems;
}

std::string problem_line(const std::string& file, const EnemyProblem& problem) {
  if (problem.line > 0) return file + ":" + std::to_string(problem.line) + ": " + problem.message;
  if (!problem.image.empty()) return file + ": " + problem.image + ": " + problem.message;
  return file + ": " + problem.message;
}
