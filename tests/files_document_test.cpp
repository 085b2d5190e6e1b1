// Saving and loading whole documents through an in-memory disk: the bytes, the names, what
// loading keeps, and that no failure damages the document on disk or in the editor.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "core/cells.h"
#include "files/document_snapshot.h"
#include "files/enemy_file.h"
#include "files_memory_disk.h"
#include "support.h"

namespace {

std::string text_of(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::vector<uint8_t> frame_layers(const Editor& ed) {
  std::vector<uint8_t> all;
  for (int layer = 4; layer <= 10; ++layer)
    all.insert(all.end(), ed.gk.layers[layer].begin(), ed.gk.layers[layer].end());
  return all;
}

bool same_box(const BoxRecord& a, const BoxRecord& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.value == b.value;
}

// Everything a document holds, compared field by field.
void expect_same_document(const Editor& a, const Editor& b) {
  EXPECT_TRUE(frame_layers(a) == frame_layers(b)) << "frame pixels differ";
  for (int kind = 0; kind < 4; ++kind)
    for (int f = 0; f < kFrameCount; ++f)
      EXPECT_TRUE(same_box(a.data.boxes[kind][f], b.data.boxes[kind][f])) << kind << " " << f;
  const GameData &x = a.data, &y = b.data;
  EXPECT_EQ(a.st.behaviour_count, b.st.behaviour_count);
  EXPECT_EQ(x.behaviour_step_count, y.behaviour_step_count);
  EXPECT_EQ(x.step_frame, y.step_frame);
  EXPECT_EQ(x.step_move_a, y.step_move_a);
  EXPECT_EQ(x.step_move_b, y.step_move_b);
  EXPECT_EQ(x.behaviour_text_a, y.behaviour_text_a);
  EXPECT_EQ(x.behaviour_text_b, y.behaviour_text_b);
  EXPECT_EQ(x.behaviour_extra, y.behaviour_extra);
  EXPECT_EQ(x.behaviour_follow, y.behaviour_follow);
  EXPECT_EQ(x.follow_of_row_20, y.follow_of_row_20);
  EXPECT_EQ(x.named_values, y.named_values);
}

void paint_block(Editor& ed, int frame, int x0, int y0, int w, int h, int colour) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) set_frame_px(ed, frame, x, y, colour);
}

// A document that fills every field: 42 frames of noise, all boxes, 20 behaviours of 30 steps.
void fill_everything(Editor& ed, unsigned seed) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int f = 0; f < kFrameCount; ++f)
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) set_frame_px(ed, f, x, y, pick(0, 3) ? pick(1, 255) : 0);
  for (auto& kind : ed.data.boxes)
    for (BoxRecord& box : kind)
      box = {pick(0, 99), pick(0, 99), pick(0, 99), pick(0, 99), pick(0, 99)};
  ed.st.behaviour_count = kMaxBehaviours;
  GameData& d = ed.data;
  for (int b = 1; b <= kMaxBehaviours; ++b) {
    d.behaviour_text_a[b] = "Behaviour " + std::to_string(b);
    d.behaviour_text_b[b] = b % 3 ? "x" : "";
    for (auto& extra : d.behaviour_extra) extra[b] = b % 3 ? pick(-500, 500) / 4.0f : 0;
    d.behaviour_step_count[b] = kMaxSteps;
    for (int k = 1; k <= kMaxSteps; ++k) {
      d.step_frame[k][b] = pick(-1, 41);
      d.step_move_a[k][b] = pick(-9, 9);
      d.step_move_b[k][b] = pick(-9, 9);
    }
    for (int n = 0; n < 3; ++n) {
      if (b < kFollowRows) d.behaviour_follow[n][b] = pick(0, 19);
    }
  }
  d.follow_of_row_20 = {pick(0, 19), pick(0, 19), pick(1, 19)};
  for (int i = 1; i <= kNamedValueCount; ++i) d.named_values[i] = pick(0, 19);
}

std::unique_ptr<Editor> fresh_editor() {
  auto ed = std::make_unique<Editor>();
  document_reset(*ed);
  return ed;
}

}  // namespace

TEST(FilesDocument, SmallDocumentBytes) {
  auto ed = fresh_editor();
  set_frame_px(*ed, 0, 10, 20, 5);
  set_frame_px(*ed, 0, 12, 21, 7);
  GameData& d = ed->data;
  d.boxes[kHitBox1][0] = {1, 2, 3, 4, 5};
  d.boxes[kHitBox2][0] = {6, 7, 8, 9, 10};
  d.boxes[kAttackBox1][0] = {11, 12, 13, 14, 15};
  d.boxes[kAttackBox2][0] = {16, 17, 18, 19, 0};
  d.boxes[kHitBox1][1] = {9, 9, 9, 9, 9};  // frame 1 is empty: not saved
  ed->st.behaviour_count = 2;
  d.behaviour_text_a[1] = "Walk";
  for (auto& extra : d.behaviour_extra) extra[1] = 7;  // no second text: not saved
  d.behaviour_step_count[1] = 2;
  d.step_frame[1][1] = 0, d.step_move_a[1][1] = 1, d.step_move_b[1][1] = -1;
  d.step_frame[2][1] = 0, d.step_move_a[2][1] = -2, d.step_move_b[2][1] = 0;
  d.step_frame[3][1] = 5;  // past the step count: not saved
  d.behaviour_follow[0][1] = 2;
  d.behaviour_text_a[2] = "Jump";
  d.behaviour_text_b[2] = "X";
  d.behaviour_extra[0][2] = 1, d.behaviour_extra[1][2] = -2, d.behaviour_extra[2][2] = 30;
  d.behaviour_follow[0][2] = 1, d.behaviour_follow[2][2] = 3;
  d.behaviour_text_a[3] = "Unlisted";
  d.named_values[3] = 3;
  d.named_values[10] = 19;
  ed->st.frame_delay = 5;
  ed->document_name = "SMALL";

  MemoryDisk disk;
  ASSERT_TRUE(save_document(*ed, disk.services()).ok);

  const std::string expected =
      " 0 \r\n"               // F
      " 10  20  3  2 \r\n"    // frame 0: left, top, width, height
      " 1  2  6  7  5 \r\n"   // hit 1 x0 y0, hit 2 x0 y0, hit 1 value
      " 3  4  8  9  10 \r\n"  // hit 1 x1 y1, hit 2 x1 y1, hit 2 value
      " 11  12  16  17  15 \r\n"
      " 13  14  18  19  0 \r\n"
      " 2 \r\n"  // B
      "Walk\r\n"
      "\r\n"
      " 2 \r\n"
      " 0  1 -1 \r\n"
      " 0 -2  0 \r\n"
      " 2  0  0 \r\n"
      "Jump\r\n"
      "X\r\n" +
      std::string(" 1 ") + std::string(11, ' ') + "-2 " + std::string(11, ' ') + " 30 " +
      std::string(10, ' ') +
      " 0 \r\n"
      " 0 \r\n"
      " 1  0  3 \r\n"
      " 0 \r\n 0 \r\n 3 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 19 \r\n"
      " 5 \r\n"
      " 0  0  0  0  0 \r\n";
  EXPECT_EQ(text_of(disk.files["SMALL.kve"]), expected);
  const std::vector<uint8_t> image = {0xFD, 0, 0, 0, 0, 10, 0,  // mark, two words, length 3*2+4
                                      24,   0, 2, 0,            // width 3 * 8, height 2
                                      5,    0, 0, 0, 0, 7};
  EXPECT_EQ(disk.files["SMALL\\a0.spr"], image);
  EXPECT_EQ(disk.files.size(), 2u);
  EXPECT_EQ(disk.folders, std::set<std::string>{"SMALL"});
}

TEST(FilesDocument, FramesUpToTheFirstEmptyOne) {
  auto ed = fresh_editor();
  for (int f : {0, 1, 3}) set_frame_px(*ed, f, 50, 50, 9);
  ed->document_name = "BAT";
  MemoryDisk disk;
  ASSERT_TRUE(save_document(*ed, disk.services()).ok);
  EXPECT_EQ(text_of(disk.files["BAT.kve"]).substr(0, 5), " 1 \r\n");
  EXPECT_EQ(disk.files.size(), 3u);
  EXPECT_TRUE(disk.files.count("BAT\\a0.spr") && disk.files.count("BAT\\a1.spr"));
}

TEST(FilesDocument, SinglePixelInTheLastCorner) {
  auto ed = fresh_editor();
  set_frame_px(*ed, 0, 99, 99, 0xC8);
  ed->document_name = "DOT";
  MemoryDisk disk;
  ASSERT_TRUE(save_document(*ed, disk.services()).ok);
  EXPECT_EQ(text_of(disk.files["DOT.kve"]).substr(0, 21), " 0 \r\n 99  99  1  1 \r\n");
  const std::vector<uint8_t> image = {0xFD, 0, 0, 0, 0, 5, 0, 8, 0, 1, 0, 0xC8};
  EXPECT_EQ(disk.files["DOT\\a0.spr"], image);
}

// Save writes what the screen shows: the lifted pixels over the frame beneath them. The
// selection keeps floating and the frame beneath keeps its hole.
TEST(FilesDocument, FloatingSelectionIsSavedAsTheScreenShowsIt) {
  auto ed = fresh_editor();
  set_frame_px(*ed, 0, 5, 5, 3);
  set_frame_px(*ed, kFloatingCell, 60, 70, 4);  // lifted pixels, still floating
  ed->st.current_frame = kFloatingCell;
  ed->st.underlying_frame = 0;
  ed->st.selection_active = 1;
  ed->document_name = "SEL";
  MemoryDisk disk;
  ASSERT_TRUE(save_document(*ed, disk.services()).ok);
  // The rectangle runs from (5, 5) to (60, 70): 56 x 66 pixels.
  EXPECT_EQ(text_of(disk.files["SEL.kve"]).substr(0, 21), " 0 \r\n 5  5  56  66 \r\n");
  const std::vector<uint8_t>& image = disk.files["SEL\\a0.spr"];
  EXPECT_EQ(image[kImageHeaderBytes + 4], 3);  // the block's first pixel, (5, 5)
  EXPECT_EQ(image.back(), 4);                  // its last, (60, 70)
  EXPECT_EQ(ed->st.current_frame, kFloatingCell);
  EXPECT_EQ(ed->st.selection_active, 1);
  EXPECT_EQ(frame_pixel(*ed, kFloatingCell, 60, 70), 4);
  EXPECT_EQ(frame_pixel(*ed, 0, 60, 70), 0);
}

TEST(FilesDocument, SavingTwiceIsIdenticalAndRemovesOnlyStaleImages) {
  auto ed = fresh_editor();
  for (int f = 0; f < 4; ++f) paint_block(*ed, f, f, 2 * f, 10, 5, 20 + f);
  ed->document_name = "BAT";
  MemoryDisk disk;
  disk.folders.insert("BAT");
  disk.files["BAT\\notes.txt"] = bytes_of("mine");
  disk.files["BAT\\a42.spr"] = bytes_of("not an image of ours");
  disk.files["BAT\\a3.spr.bak"] = bytes_of("neither");
  ASSERT_TRUE(save_document(*ed, disk.services()).ok);
  const auto first = disk.files;
  ASSERT_TRUE(save_document(*ed, disk.services()).ok);
  EXPECT_TRUE(disk.files == first);

  paint_block(*ed, 2, 0, 0, 100, 100, 0);  // frame 2 now empty: frames 2 and 3 are stale
  ASSERT_TRUE(save_document(*ed, disk.services()).ok);
  EXPECT_FALSE(disk.files.count("BAT\\a2.spr") || disk.files.count("BAT\\a3.spr"));
  EXPECT_EQ(disk.files["BAT\\a0.spr"], first.at("BAT\\a0.spr"));
  EXPECT_EQ(disk.files["BAT\\notes.txt"], bytes_of("mine"));
  EXPECT_TRUE(disk.files.count("BAT\\a42.spr") && disk.files.count("BAT\\a3.spr.bak"));
  EXPECT_EQ(disk.files.size(), 6u);  // a0, a1, the enemy file and the three of the user's

  paint_block(*ed, 0, 0, 0, 100, 100, 0);  // nothing left: F = -1, the folder stays
  ASSERT_TRUE(save_document(*ed, disk.services()).ok);
  EXPECT_EQ(text_of(disk.files["BAT.kve"]).substr(0, 5), "-1 \r\n");
  EXPECT_EQ(disk.files.size(), 4u);
  EXPECT_TRUE(disk.folders.count("BAT"));
}

TEST(FilesDocument, NameWithAnExtension) {
  auto ed = fresh_editor();
  set_frame_px(*ed, 0, 1, 1, 1);
  ed->document_name = "ENEMY1.OLD";
  MemoryDisk disk;
  ASSERT_TRUE(save_document(*ed, disk.services()).ok);
  EXPECT_EQ(ed->document_name, "ENEMY1");
  EXPECT_TRUE(disk.files.count("ENEMY1.kve") && disk.files.count("ENEMY1\\a0.spr"));

  // Loading ENEMY1.OLD opens that file itself and takes its images from the folder ENEMY1.
  disk.files["ENEMY1.OLD"] = disk.files["ENEMY1.kve"];
  disk.files.erase("ENEMY1.kve");
  auto other = fresh_editor();
  other->document_name = "ENEMY1.OLD";
  ASSERT_TRUE(load_document(*other, disk.services()).ok);
  EXPECT_EQ(other->document_name, "ENEMY1");
  EXPECT_EQ(frame_pixel(*other, 0, 1, 1), 1);
}

TEST(FilesDocument, EmptyBaseIsRefused) {
  for (const char* name : {".KVE", "", ".hidden.kve"}) {
    auto ed = fresh_editor();
    set_frame_px(*ed, 0, 1, 1, 1);
    ed->document_name = name;
    MemoryDisk disk;
    disk.files[".KVE"] = bytes_of("-1 \r\n 0 \r\n");
    const auto before = disk.files;
    EXPECT_FALSE(save_document(*ed, disk.services()).ok) << name;
    EXPECT_FALSE(load_document(*ed, disk.services()).ok) << name;
    EXPECT_TRUE(disk.files == before && disk.folders.empty()) << name;
    EXPECT_EQ(frame_pixel(*ed, 0, 1, 1), 1) << name;
    EXPECT_EQ(ed->document_name, name);
  }
}

TEST(FilesDocument, FullDocumentRoundTrip) {
  auto ed = fresh_editor();
  fill_everything(*ed, 1);
  ed->document_name = "FULL";
  MemoryDisk disk;
  ASSERT_TRUE(save_document(*ed, disk.services()).ok);
  EXPECT_EQ(disk.files.size(), 43u);

  auto loaded = fresh_editor();
  fill_everything(*loaded, 2);  // everything the file lists is replaced
  loaded->st.current_frame = 7;
  loaded->document_name = "FULL";
  ASSERT_TRUE(load_document(*loaded, disk.services()).ok);
  expect_same_document(*ed, *loaded);
  EXPECT_EQ(loaded->st.current_frame, 0);
  EXPECT_EQ(loaded->st.cell_layer, 4);
  EXPECT_EQ(loaded->st.cell_x, 0);
  EXPECT_EQ(loaded->st.cell_y, 0);
}

// Open replaces the whole document: nothing of the enemy open before survives into the opened
// one, so its next Save cannot write the old enemy's steps or boxes into this file.
TEST(FilesDocument, LoadingReplacesTheWholeDocument) {
  auto ed = fresh_editor();
  set_frame_px(*ed, 0, 0, 0, 1);
  ed->st.behaviour_count = 1;
  ed->data.behaviour_text_a[1] = "New";
  ed->data.behaviour_step_count[1] = 1;
  ed->data.step_frame[1][1] = 0;
  ed->document_name = "ONE";
  MemoryDisk disk;
  ASSERT_TRUE(save_document(*ed, disk.services()).ok);

  auto old = fresh_editor();
  fill_everything(*old, 3);
  old->data.behaviour_extra[2][1] = 6.5f;
  old->document_name = "ONE";
  ASSERT_TRUE(load_document(*old, disk.services()).ok);
  const GameData& d = old->data;
  EXPECT_EQ(old->st.behaviour_count, 1);
  EXPECT_EQ(d.behaviour_text_a[1], "New");
  EXPECT_EQ(d.behaviour_text_b[1], "");
  EXPECT_EQ(d.behaviour_step_count[1], 1);
  EXPECT_EQ(d.step_frame[1][1], 0);
  EXPECT_EQ(d.behaviour_extra[2][1], 0.0f) << "no second text, so no extra numbers: none kept";
  for (int b = 1; b < kBehaviourRows; ++b) {
    if (b > 1) {
      EXPECT_EQ(d.behaviour_text_a[b], "") << b;
      EXPECT_EQ(d.behaviour_step_count[b], 0) << b;
    }
    for (int k = b == 1 ? 2 : 1; k < kStepRows; ++k) {
      EXPECT_EQ(d.step_frame[k][b], -1) << b << " " << k;
    }
    for (int n = 0; n < 3 && b < kFollowRows; ++n) {
      EXPECT_EQ(d.behaviour_follow[n][b], 0) << b;
    }
  }
  EXPECT_EQ(d.follow_of_row_20, (std::array<int, 3>{0, 0, 0}));
  for (int i = 1; i < kNameSlots; ++i) EXPECT_EQ(d.named_values[i], 0) << i;
  for (int kind = 0; kind < 4; ++kind)
    for (int f = 1; f < kFrameCount; ++f)
      EXPECT_TRUE(same_box(d.boxes[kind][f], BoxRecord{})) << kind << " " << f;
  // Every frame is cleared; only frame 0 is stamped.
  EXPECT_EQ(frame_pixel(*old, 0, 0, 0), 1);
  for (int f = 1; f < kFrameCount; ++f) {
    locate_frame(*old, f);
    FrameRect unused;
    EXPECT_FALSE(
        find_frame_rect(old->gk, old->st.cell_layer, old->st.cell_x, old->st.cell_y, unused));
  }
}

TEST(FilesDocument, MissingOrDamagedImagesLeaveTheirFramesEmpty) {
  auto ed = fresh_editor();
  for (int f = 0; f < 4; ++f) paint_block(*ed, f, 10, 10, 20, 20, 40 + f);
  ed->document_name = "HOLE";
  MemoryDisk disk;
  ASSERT_TRUE(save_document(*ed, disk.services()).ok);
  disk.files.erase("HOLE\\a1.spr");
  disk.files["HOLE\\a2.spr"].resize(100);  // shorter than its length field
  disk.files["HOLE\\a3.spr"].resize(5);    // shorter than its header

  auto loaded = fresh_editor();
  fill_everything(*loaded, 4);
  loaded->document_name = "HOLE";
  ASSERT_TRUE(load_document(*loaded, disk.services()).ok);
  EXPECT_EQ(frame_pixel(*loaded, 0, 10, 10), 40);
  for (int f = 1; f < 4; ++f)
    for (int y = 0; y < 100; y += 9)
      for (int x = 0; x < 100; x += 9) ASSERT_EQ(frame_pixel(*loaded, f, x, y), 0) << f;
}

TEST(FilesDocument, AnImageLargerThanItsCellStaysInIt) {
  MemoryDisk disk;
  disk.folders.insert("BIG");
  std::string boxes;
  for (int line = 0; line < 4; ++line) boxes += " 0  0  0  0  0 \r\n";
  std::string named;
  for (int i = 0; i < 10; ++i) named += " 0 \r\n";
  disk.files["BIG.kve"] = bytes_of(" 0 \r\n 50  60  50  40 \r\n" + boxes + " 0 \r\n" + named);
  // A 120 x 110 block of colour 9 for frame 0, stamped at (50, 60) of its cell.
  std::vector<uint8_t> image = {0xFD, 0, 0, 0, 0};
  const int w = 120, h = 110, length = w * h + 4;
  image.insert(image.end(), {uint8_t(length & 0xFF), uint8_t(length >> 8), uint8_t(w * 8 & 0xFF),
                             uint8_t(w * 8 >> 8), uint8_t(h), 0});
  image.insert(image.end(), size_t(w) * h, 9);
  disk.files["BIG\\a0.spr"] = image;
  auto ed = fresh_editor();
  ed->document_name = "BIG";
  ASSERT_TRUE(load_document(*ed, disk.services()).ok);
  EXPECT_EQ(frame_pixel(*ed, 0, 50, 60), 9);
  EXPECT_EQ(frame_pixel(*ed, 0, 99, 99), 9);
  EXPECT_EQ(frame_pixel(*ed, 0, 49, 60), 0);
  // Frame 1 lies to the right of frame 0 and frame 3 below it, in the same layer.
  EXPECT_EQ(frame_pixel(*ed, 1, 0, 60), 0);
  EXPECT_EQ(frame_pixel(*ed, 3, 50, 0), 0);
  EXPECT_EQ(ed->gk.clip.right, 319);  // the full clip box is back
}

TEST(FilesDocument, FailedSaveLeavesTheOldDocument) {
  struct Case {
    const char* why;
    int writes_before_failure, commits_before_failure;
    const char* read_only_folder;
    int syncs_before_failure = -1;
  };
  // The new document has images a0..a4 and the enemy file: six writes, six syncs, six renames.
  const Case cases[] = {
      {"first write fails half-way", 0, -1, nullptr},
      {"a middle image fails", 2, -1, nullptr},
      {"the enemy file fails", 5, -1, nullptr},
      {"first rename fails", -1, 0, nullptr},
      {"a rename after some images fails", -1, 3, nullptr},
      {"the enemy file's rename fails", -1, 5, nullptr},
      {"read-only frame folder", -1, -1, "BAT"},
      {"read-only current folder", -1, -1, ""},
      {"a middle image's sync fails", -1, -1, nullptr, 2},
      {"the enemy file's sync fails", -1, -1, nullptr, 5},
  };
  for (const Case& c : cases) {
    auto ed = fresh_editor();
    for (int f = 0; f < 3; ++f) paint_block(*ed, f, 0, 0, 30, 30, 1 + f);
    ed->st.behaviour_count = 1;
    ed->data.behaviour_text_a[1] = "old";
    ed->document_name = "BAT";
    MemoryDisk disk;
    disk.files["BAT\\keep.txt"] = bytes_of("user file");
    disk.folders.insert("BAT");
    ASSERT_TRUE(save_document(*ed, disk.services()).ok);
    const auto old_files = disk.files;

    for (int f = 0; f < 5; ++f) paint_block(*ed, f, 20, 20, 50, 50, 100 + f);
    ed->data.behaviour_text_a[1] = "new";
    disk.writes_before_failure = c.writes_before_failure;
    disk.commits_before_failure = c.commits_before_failure;
    disk.syncs_before_failure = c.syncs_before_failure;
    if (c.read_only_folder) disk.read_only.insert(c.read_only_folder);
    const FileResult result = save_document(*ed, disk.services());
    EXPECT_FALSE(result.ok) << c.why;
    EXPECT_FALSE(result.message.empty()) << c.why;
    EXPECT_TRUE(disk.files == old_files) << c.why;
    EXPECT_TRUE(disk.folders == std::set<std::string>{"BAT"}) << c.why;
  }
}

// A save puts each file's bytes on the disk before renaming it into place and makes every
// rename last, the images' before the enemy file's, so that a power cut at any point leaves
// either the old document or the new one. The same holds for the images a failed rename puts
// back.
TEST(FilesDocument, SaveSyncsEachFileBeforeItsRenameAndEachRenameAfterIt) {
  auto ed = fresh_editor();
  for (int f = 0; f < 3; ++f) paint_block(*ed, f, 0, 0, 30, 30, 1 + f);
  ed->document_name = "BAT";
  MemoryDisk disk;
  std::vector<DiskCall> log;
  ASSERT_TRUE(save_document(*ed, recorded(disk.services(), log)).ok);
  int renames = 0;
  for (const DiskCall& c : log) renames += c.call == "commit";
  EXPECT_EQ(renames, 4);  // a0, a1, a2 and the enemy file
  EXPECT_EQ(durability_fault(log, "BAT.kve"), "");

  // Again over that save, with the third rename failing: a0 and a1 get their old bytes back.
  for (int f = 0; f < 3; ++f) paint_block(*ed, f, 40, 40, 20, 20, 50 + f);
  const auto old_files = disk.files;
  disk.commits_before_failure = 2;
  log.clear();
  ASSERT_FALSE(save_document(*ed, recorded(disk.services(), log)).ok);
  EXPECT_TRUE(disk.files == old_files);
  int put_back = 0;
  for (const DiskCall& c : log) put_back += c.call == "commit" && c.code == 0;
  EXPECT_EQ(put_back, 4);  // a0 and a1 replaced, then a1 and a0 put back
  EXPECT_EQ(durability_fault(log, ""), "");
}

TEST(FilesDocument, FailedFirstSaveLeavesNoFolder) {
  auto ed = fresh_editor();
  set_frame_px(*ed, 0, 0, 0, 1);
  ed->document_name = "NEW";
  MemoryDisk disk;
  disk.writes_before_failure = 1;
  EXPECT_FALSE(save_document(*ed, disk.services()).ok);
  EXPECT_TRUE(disk.files.empty());
  EXPECT_TRUE(disk.folders.empty());
  EXPECT_EQ(ed->document_name, "NEW");

  disk.writes_before_failure = -1;
  disk.files["NEW"] = bytes_of("a file where the folder belongs");
  EXPECT_FALSE(save_document(*ed, disk.services()).ok);
  EXPECT_EQ(disk.files.size(), 1u);
}

TEST(FilesDocument, BadEnemyFileChangesNothing) {
  auto good = fresh_editor();
  fill_everything(*good, 5);
  good->document_name = "GOOD";
  MemoryDisk disk;
  ASSERT_TRUE(save_document(*good, disk.services()).ok);
  const std::vector<uint8_t> file = disk.files["GOOD.kve"];
  const std::string text = text_of(file);
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> bad = {
      {"cut after the frame lines", bytes_of(text.substr(0, 500))},
      {"cut inside the behaviours", bytes_of(text.substr(0, text.size() / 2))},
      {"F of 42", bytes_of(" 42" + text.substr(3))},
      {"text for F", bytes_of("x" + text)},
      {"binary noise", std::vector<uint8_t>(300, 0xFF)},
  };
  for (const auto& [why, bytes] : bad) {
    auto ed = fresh_editor();
    fill_everything(*ed, 6);
    ed->document_name = "GOOD";
    Editor before_copy;  // only the document parts are compared
    before_copy.gk.layers = ed->gk.layers;
    before_copy.data = ed->data;
    before_copy.st = ed->st;
    disk.files["GOOD.kve"] = bytes;
    const FileResult result = load_document(*ed, disk.services());
    EXPECT_FALSE(result.ok) << why;
    EXPECT_FALSE(result.message.empty()) << why;
    expect_same_document(before_copy, *ed);
    EXPECT_EQ(ed->document_name, "GOOD");
  }
  disk.files.erase("GOOD.kve");
  auto ed = fresh_editor();
  ed->document_name = "GOOD";
  EXPECT_FALSE(load_document(*ed, disk.services()).ok) << "a missing enemy file";
}
