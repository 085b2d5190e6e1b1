// `dabwick export --aseprite` and the import of .aseprite files: an exported enemy comes back
// byte for byte; sprites built here from the format description are flattened, matched and
// refused by the stated rules, and a refusal writes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "aseprite_builder.h"
#include "batch_support.h"
#include "files/enemy_file.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;
using namespace ase_test;

// Runs the export, import and palette commands on real files and checks the exit status, the
// messages and what lands on disk. Most import tests build a File in memory, write it with
// write_bytes, run the command, then load the enemy and look at its pixels, steps or boxes. The
// round-trip tests go the other way: they save a full enemy, export it, import the result and
// compare bytes. File names are relative, so each test makes its ScratchDir before touching any
// file.
void write_bytes(const std::string& path, const Bytes& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Compares the .kve and then the image of each possible frame. Existence is checked apart from
// content, so an image present on one side only is reported as such.
void expect_same_enemy(const std::string& a, const std::string& b, const std::string& why) {
  EXPECT_EQ(file_bytes(a + ".kve"), file_bytes(b + ".kve")) << why;
  for (int f = 0; f < kFrameCount; ++f) {
    const std::string image = "/a" + std::to_string(f) + ".spr";
    EXPECT_EQ(fs::exists(a + image), fs::exists(b + image)) << why << image;
    EXPECT_EQ(file_bytes(a + image), file_bytes(b + image)) << why << image;
  }
}

// The plain palette widened to 8 bits, as a palette chunk.
std::vector<Rgba> plain_palette() {
  std::vector<Rgba> colours;
  for (int i = 0; i < 256; ++i) {
    const auto c = plain_colour(i);
    // Widens 6 bits to 8 by repeating the top two bits at the bottom, so that 0 stays 0 and 63
    // becomes 255; 33 gives 132 | 2 = 134.
    auto w = [](int v) { return (v << 2) | (v >> 4); };
    colours.push_back({w(c[0]), w(c[1]), w(c[2]), 255});
  }
  return colours;
}

// A sprite with one indexed layer and one frame, pixel (x, y) = value.
File indexed_sprite(int frames = 1) {
  File file;
  // Later tests replace chunks by position: 0 is the palette, 1 the layer, 2 the first frame's
  // cel.
  file.frame(0).chunks.push_back(palette(plain_palette()));
  file.frame(0).chunks.push_back(layer("ink"));
  for (int f = 0; f < frames; ++f) {
    // The value cycles through 1, 2 and 3 and is never the clear index 0, so every frame has ink.
    // The x below stays under 90, which keeps the 2-pixel cel inside the canvas.
    Bytes px(4, static_cast<uint8_t>(1 + f % 3));
    file.frame(f).chunks.push_back(cel(0, f % 90, 0, 2, 2, px));
  }
  return file;
}

// The chunks of a file's first frame, as the description lays them out: type and body.
std::vector<std::pair<int, Bytes>> first_frame_chunks(const Bytes& file) {
  auto u16at = [&](size_t at) { return file[at] | file[at + 1] << 8; };
  auto u32at = [&](size_t at) { return uint32_t(u16at(at)) | uint32_t(u16at(at + 2)) << 16; };
  std::vector<std::pair<int, Bytes>> chunks;
  // The 32-bit chunk count sits 12 bytes into the first frame's header, which follows the 128-byte
  // file header.
  const uint32_t count = u32at(128 + 12);
  size_t at = 128 + 16;
  for (uint32_t c = 0; c < count && at + 6 <= file.size(); ++c) {
    const uint32_t size = u32at(at);
    // The size includes the 6-byte chunk header. A smaller one would give a reversed range below,
    // and 0 would never advance, so the walk stops and returns the chunks read so far.
    if (size < 6 || at + size > file.size()) break;
    chunks.push_back(
        {u16at(at + 4), Bytes(file.begin() + long(at) + 6, file.begin() + long(at + size))});
    at += size;
  }
  return chunks;
}

// A user data chunk's text ("" when it has none).
std::string user_data_text(const Bytes& body) {
  // The body is 4 bytes of flags, whose bit 0 says there is text, then a 2-byte length and the
  // text.
  if (body.size() < 6 || (body[0] & 1) == 0) return "";
  const size_t length = body[4] | body[5] << 8;
  // The stated length is cut to the bytes present, so a wrong one cannot read past the body.
  return std::string(body.begin() + 6, body.begin() + 6 + long(std::min(length, body.size() - 6)));
}

// An enemy is a .kve file and a folder of images with the same base name; a refused import must
// leave neither.
bool nothing_written(const std::string& name) {
  return !fs::exists(name + ".kve") && !fs::exists(name);
}

}  // namespace

// The whole loop for each speed: save, export, import under another name, compare with the saved
// files. A frame's duration is a 16-bit field, which is why the slowest speed gets a case of its
// own.
TEST(BatchAseprite, AnExportedSpriteComesBackByteForByte) {
  ScratchDir dir;
  const struct {
    const char* why;
    int speed;
  } cases[] = {{"the full enemy at its speed", 6},
               {"speed 0", 0},
               {"speed 70", 70},
               {"the slowest speed, beyond a frame's 65,535 ms", 32767}};
  for (const auto& c : cases) {
    std::unique_ptr<Editor> ed = full_enemy();
    ed->st.frame_delay = c.speed;
    // The title that the palette's user data is expected to hold further down.
    ed->document_name = "full";
    ASSERT_TRUE(save_document(*ed).ok);
    // Removes the last case's import, so that its files cannot stand in for ones this run failed
    // to write.
    fs::remove_all("back");
    fs::remove("back.kve");
    const CommandRun out = run_dabwick("export full.kve --aseprite full.aseprite");
    ASSERT_EQ(out.status, 0) << c.why << ": " << out.err;
    EXPECT_EQ(out.out, "full.aseprite\n");
    const Bytes sprite = file_bytes("full.aseprite");
    // Stops the test here, because the checks below index straight into the header.
    ASSERT_GE(sprite.size(), 128u);
    // The header as the description lays it out: size, A5E0, 42 frames, 100 x 100, 8 bits.
    EXPECT_EQ(sprite[0] | sprite[1] << 8 | sprite[2] << 16 | sprite[3] << 24, int(sprite.size()));
    EXPECT_EQ(sprite[4] | sprite[5] << 8, 0xA5E0);
    EXPECT_EQ(sprite[6] | sprite[7] << 8, 42);
    EXPECT_EQ(sprite[8] | sprite[9] << 8, 100);
    EXPECT_EQ(sprite[10] | sprite[11] << 8, 100);
    EXPECT_EQ(sprite[12] | sprite[13] << 8, 8);
    EXPECT_EQ(sprite[28], 0) << "index 0 is the clear one";
    // User data follows what it belongs to: the palette (the sprite: the enemy's name), the
    // layer (the enemy's own data), each slice (its box's value).
    const auto chunks = first_frame_chunks(sprite);
    // Looks at neighbouring pairs, so the loop ends one chunk early and chunks[c + 1] always
    // exists.
    for (size_t c = 0; c + 1 < chunks.size(); ++c) {
      const int type = chunks[c].first, next = chunks[c + 1].first;
      if (type == kPalette || type == kLayer || type == kSlice) {
        EXPECT_EQ(next, kUserData) << c;
      }
      if (next != kUserData) continue;
      const std::string text = user_data_text(chunks[c + 1].second);
      if (type == kPalette) {
        EXPECT_EQ(text, "full");
      } else if (type == kLayer) {
        // Only the opening nine characters are compared; on failure twenty are printed to show
        // what came instead.
        EXPECT_EQ(text.substr(0, 9), "{\n \"kv\": ") << text.substr(0, 20);
      } else if (type == kSlice) {
        EXPECT_FALSE(text.empty());
      }
    }
    const CommandRun in = run_dabwick("import full.aseprite --to back.kve");
    ASSERT_EQ(in.status, 0) << c.why << ": " << in.err;
    // A sprite from the program's own export must come back without a single warning, not just
    // with status 0.
    EXPECT_EQ(in.err, "") << c.why;
    expect_same_enemy("full", "back", c.why);
  }
}

// The names in a file's tags chunk and slice chunks, in order.
std::vector<std::string> tag_and_slice_names(const Bytes& file) {
  std::vector<std::string> names;
  // Reads a 2-byte little-endian length at the given offset and then that many characters.
  auto text_at = [](const Bytes& b, size_t at) {
    const size_t length = b[at] | b[at + 1] << 8;
    return std::string(b.begin() + long(at) + 2, b.begin() + long(at + 2 + length));
  };
  for (const auto& [type, body] : first_frame_chunks(file)) {
    if (type == kTags) {
      size_t at = 10;  // the count and 8 bytes
      // Each tag has 17 fixed bytes, a 2-byte length and its name, so a tag called "walk" takes 23
      // and the next one starts right after it.
      for (int t = 0; t < (body[0] | body[1] << 8); ++t) {
        at += 17;  // from, to, direction, repeat, 6 bytes, colour and an extra byte
        names.push_back(text_at(body, at));
        at += 2 + names.back().size();
      }
    } else if (type == kSlice) {
      // The name follows three 32-bit fields (key count, flags, reserved), hence offset 12.
      names.push_back(text_at(body, 12));
    }
  }
  return names;
}

// Each format changes what stands before the box or behaviour name: by default the title and a
// space, with '{behaviour}' alone nothing.
TEST(BatchAseprite, TagsAndSlicesNamedAsTheSheetsNameThem) {
  ScratchDir dir;
  std::unique_ptr<Editor> ed = full_enemy();
  ed->document_name = "full";
  ASSERT_TRUE(save_document(*ed).ok);
  const struct {
    const char* options;
    const char* prefix;
  } cases[] = {{"", "full "},
               {" --tag-format '{behaviour}'", ""},
               {" --tag-format 'kv {title} {behaviour}'", "kv full "}};
  for (const auto& c : cases) {
    const CommandRun run =
        run_dabwick(std::string("export full.kve --aseprite n.aseprite") + c.options);
    ASSERT_EQ(run.status, 0) << c.options << ": " << run.err;
    const std::vector<std::string> names = tag_and_slice_names(file_bytes("n.aseprite"));
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
      // rfind with position 0 can match only at the start, so this is a prefix test; an empty
      // prefix matches any name.
      EXPECT_EQ(name.rfind(c.prefix, 0), 0u) << c.options << ": " << name;
      const std::string rest = name.substr(std::string(c.prefix).size());
      // With the prefix gone, what is left must be one of the four box names or begin with
      // "behaviour ".
      const bool box =
          rest == "attack 1" || rest == "attack 2" || rest == "hit 1" || rest == "hit 2";
      EXPECT_TRUE(box || rest.rfind("behaviour ", 0) == 0) << c.options << ": " << name;
    }
    // Read back, the slices so named are the boxes again.
    fs::remove_all("n");
    fs::remove("n.kve");
    ASSERT_EQ(run_dabwick("import n.aseprite --to n.kve").status, 0) << c.options;
    // Compared with the enemy saved before the export: the format may change the names in the
    // sprite, but not the enemy that comes back.
    EXPECT_EQ(file_bytes("n.kve"), file_bytes("full.kve")) << c.options;
  }
}

// At depth 32 a pixel is four bytes, red, green, blue and alpha. The import has to flatten the
// visible layers first and then find the nearest colour in plain.pal for each pixel.
TEST(BatchAseprite, ARgbaSpriteOfTwoLayersWithAnOffsetCel) {
  ScratchDir dir;
  write_palette("plain.pal", plain_colour);
  File file;
  file.depth = 32;
  // Cels name layers by their place in this list: "under" is 0 and "in the group" is 5. The group
  // takes a number too, though it has no cel.
  file.frame(0).chunks = {layer("under"),
                          layer("over"),
                          layer("hidden", 2),
                          layer("faint", 3, 0, 50),
                          layer("group", 2, 0, 255, 1),
                          layer("in the group", 3, 0, 255, 0, 1)};
  // Under: a red row of three at (0, 0); over: a 2 x 2 green square at (1, 0), its left column
  // over the red; hidden: blue, never seen; faint: white at opacity 50 over the top-left pixel,
  // blended over red to (255, 50, 50), 6-bit (63, 12, 12): still nearest red.
  Bytes red, green, blue = {0, 0, 255, 255}, white = {255, 255, 255, 255};
  for (int i = 0; i < 3; ++i) red.insert(red.end(), {255, 0, 0, 255});
  for (int i = 0; i < 4; ++i) green.insert(green.end(), {0, 255, 0, 255});
  file.frame(0).chunks.push_back(cel(0, 0, 0, 3, 1, red));
  file.frame(0).chunks.push_back(cel(1, 1, 0, 2, 2, green));
  file.frame(0).chunks.push_back(cel(2, 50, 50, 1, 1, blue));
  // The opacity of 50 comes from the layer chunk, while the cel keeps 255. It counts because
  // File::bytes sets the header flag for valid layer opacity.
  file.frame(0).chunks.push_back(cel(3, 0, 0, 1, 1, white));
  // A visible layer inside a hidden group is hidden with it.
  file.frame(0).chunks.push_back(cel(5, 60, 60, 1, 1, white));
  // A cel reaching past the canvas's right edge: only what lies inside counts.
  Bytes edge;
  for (int i = 0; i < 4; ++i) edge.insert(edge.end(), {255, 255, 255, 255});
  // Four pixels from x = 98 cover 98 to 101, so two are inside the canvas of 100 and two are
  // dropped.
  file.frame(0).chunks.push_back(cel(0, 98, 10, 4, 1, edge));
  write_bytes("rgba.aseprite", file.bytes());
  const CommandRun run = run_dabwick("import rgba.aseprite --to rgba.kve --palette plain.pal");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto ed = loaded("rgba");
  // Red shows at (0, 0) in spite of the faint white above it; at (1, 0) the green of the higher
  // layer wins.
  EXPECT_EQ(frame_pixel(*ed, 0, 0, 0), 1);
  EXPECT_EQ(frame_pixel(*ed, 0, 1, 0), 2);
  EXPECT_EQ(frame_pixel(*ed, 0, 2, 0), 2);
  EXPECT_EQ(frame_pixel(*ed, 0, 1, 1), 2);
  EXPECT_EQ(frame_pixel(*ed, 0, 2, 1), 2);
  // No cel covers this pixel or the one at (3, 0), so both stay at the empty index 0.
  EXPECT_EQ(frame_pixel(*ed, 0, 0, 1), 0);
  EXPECT_EQ(frame_pixel(*ed, 0, 3, 0), 0);
  EXPECT_EQ(frame_pixel(*ed, 0, 50, 50), 0) << "a hidden layer";
  EXPECT_EQ(frame_pixel(*ed, 0, 60, 60), 0) << "a layer of a hidden group";
  EXPECT_EQ(frame_pixel(*ed, 0, 98, 10), 4);
  EXPECT_EQ(frame_pixel(*ed, 0, 99, 10), 4);
}

// At depth 16 a pixel is two bytes, value and alpha. The sprite has no palette chunk, so the greys
// are matched with plain.pal by colour.
TEST(BatchAseprite, AGreyscaleSpriteAndALinkedCel) {
  ScratchDir dir;
  write_palette("plain.pal", plain_colour);
  File grey;
  grey.depth = 16;
  grey.frame(0).chunks = {layer("grey")};
  // value, alpha: white, mid grey (132 -> 33), dark grey (40 -> 10), white at alpha 127.
  grey.frame(0).chunks.push_back(cel(0, 5, 5, 4, 1, {255, 255, 132, 255, 40, 255, 255, 127}));
  // A second frame linking to the first: the same pixels.
  grey.frame(1).chunks.push_back(linked_cel(0, 5, 5, 0));
  write_bytes("grey.aseprite", grey.bytes());
  const CommandRun run = run_dabwick("import grey.aseprite --to grey.kve --palette plain.pal");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto ed = loaded("grey");
  for (int f = 0; f < 2; ++f) {
    EXPECT_EQ(frame_pixel(*ed, f, 5, 5), 4) << f;
    EXPECT_EQ(frame_pixel(*ed, f, 6, 5), 7) << f;
    EXPECT_EQ(frame_pixel(*ed, f, 7, 5), 6) << f;
    // Alpha 127 is just under half, and the pixel comes out empty instead of white.
    EXPECT_EQ(frame_pixel(*ed, f, 8, 5), 0) << f;
  }
  // The linked frame gets an image file like any other, while a frame the sprite does not have
  // gets none.
  EXPECT_TRUE(fs::exists("grey/a1.spr"));
  EXPECT_FALSE(fs::exists("grey/a2.spr"));
}

// Two imports of nearly the same file. With the game's palette the indices are kept as they are;
// with one entry changed, each pixel goes through its colour.
TEST(BatchAseprite, IndexedSpritesIndexForIndexWithTheGamesPalette) {
  ScratchDir dir;
  write_palette("plain.pal", plain_colour);
  File file;
  file.frame(0).chunks = {palette(plain_palette()), layer("ink")};
  // Index 5 is red as 1 is, and 200 mid grey as 7 is: with the game's palette both stay.
  file.frame(0).chunks.push_back(cel(0, 0, 0, 3, 1, {5, 200, 0}));
  write_bytes("same.aseprite", file.bytes());
  ASSERT_EQ(run_dabwick("import same.aseprite --to same.kve --palette plain.pal").status, 0);
  auto ed = loaded("same");
  // Matching by colour could have given 1 here, the other red; 5 shows that the index itself was
  // carried over.
  EXPECT_EQ(frame_pixel(*ed, 0, 0, 0), 5);
  EXPECT_EQ(frame_pixel(*ed, 0, 1, 0), 200);
  EXPECT_EQ(frame_pixel(*ed, 0, 2, 0), 0);
  // The clear index another than 0: its pixels are empty, index 0 is a colour (black).
  file.transparent = 3;
  // Replaces the cel, which is chunk 2 after the palette and the layer. Index 3 is now the clear
  // one, so the first pixel must come back as 0.
  file.frame(0).chunks[2] = cel(0, 0, 0, 3, 1, {3, 2, 4});
  std::vector<Rgba> other = plain_palette();
  other[255] = {1, 2, 3, 255};  // no longer the game's: colours are matched
  // Entry 255 is used by no pixel of the cel, yet changing it is enough to make the palettes
  // differ.
  file.frame(0).chunks[0] = palette(other);
  write_bytes("other.aseprite", file.bytes());
  ASSERT_EQ(run_dabwick("import other.aseprite --to other.kve --palette plain.pal").status, 0);
  ed = loaded("other");
  EXPECT_EQ(frame_pixel(*ed, 0, 0, 0), 0);
  EXPECT_EQ(frame_pixel(*ed, 0, 1, 0), 2);
  EXPECT_EQ(frame_pixel(*ed, 0, 2, 0), 4);
}

// Tags give the order of steps and slices give boxes for each frame, so the test compares whole
// step lists and then walks the frames.
TEST(BatchAseprite, TagsBecomeBehavioursAndSlicesBoxesKeysHeld) {
  ScratchDir dir;
  File file = indexed_sprite(6);
  // The numbers are from, to, direction and repeat. Direction 0 runs forward, 1 backward and 2
  // there and back without doubling the ends: 0 to 3 gives 0 1 2 3 2 1. A repeat of 2 plays 4 5
  // twice.
  file.frame(0).chunks.push_back(tags(
      {{1, 3, 0, 0, "walk"}, {1, 3, 1, 0, "back"}, {0, 3, 2, 0, "swing"}, {4, 5, 0, 2, "twice"}}));
  // hit 1 keyed once at frame 1: held on every frame after; attack 1 from 2, ended at 4.
  file.frame(0).chunks.push_back(slice("hit 1", {{1, 10, 20, 5, 6}}));
  // Follows the hit 1 slice and so becomes that box's value, 9. The attack slice has no user data,
  // and its value is expected to be 1.
  file.frame(0).chunks.push_back(user_text("9"));
  // The key of zero size at frame 4 ends the box, which leaves it in use on frames 2 and 3 only.
  file.frame(0).chunks.push_back(slice("attack 1", {{2, 0, 0, 100, 100}, {4, 0, 0, 0, 0}}));
  write_bytes("tagged.aseprite", file.bytes());
  const CommandRun run = run_dabwick("import tagged.aseprite --to tagged.kve");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto ed = loaded("tagged");
  const GameData& d = ed->data;
  const std::vector<std::vector<int>> expected = {
      {1, 2, 3}, {3, 2, 1}, {0, 1, 2, 3, 2, 1}, {4, 5, 4, 5}};
  ASSERT_EQ(ed->st.behaviour_count, 4);
  // Behaviours and steps count from 1 in the document and the step comes first in step_frame,
  // while the expected lists count from 0.
  for (int b = 1; b <= 4; ++b) {
    // Must stop the test on a mismatch, since the loop below uses this count to index the expected
    // list.
    ASSERT_EQ(d.behaviour_step_count[b], int(expected[b - 1].size())) << b;
    for (int k = 1; k <= d.behaviour_step_count[b]; ++k)
      EXPECT_EQ(d.step_frame[k][b], expected[b - 1][k - 1]) << b << " step " << k;
  }
  EXPECT_EQ(d.behaviour_text_a[1], "walk");
  for (int f = 0; f < 6; ++f) {
    const BoxRecord& hit = d.boxes[kHitBox1][f];
    // The first key is at frame 1, so frame 0 has no box yet.
    if (f == 0) {
      EXPECT_EQ(hit.value, 0);
      continue;
    }
    EXPECT_EQ(hit.x0, 10) << f;
    EXPECT_EQ(hit.y0, 20) << f;
    // Corners are inclusive: x1 = 10 + 5 - 1 = 14 and y1 = 20 + 6 - 1 = 25. In the same way the
    // attack box 100 wide ends at 99.
    EXPECT_EQ(hit.x1, 14) << f;
    EXPECT_EQ(hit.y1, 25) << f;
    EXPECT_EQ(hit.value, 9) << f;
    const BoxRecord& attack = d.boxes[kAttackBox1][f];
    const bool in_use = f == 2 || f == 3;
    EXPECT_EQ(attack.x1, in_use ? 99 : 0) << f;
    EXPECT_EQ(attack.value, in_use ? 1 : 0) << f;
  }
}

TEST(BatchAseprite, RefusalsWriteNothing) {
  ScratchDir dir;
  // A null message marks a file that must be accepted. Those cases sit right at a limit, 100 x 100
  // pixels and 42 frames, beside the ones a step beyond it.
  const struct {
    const char* why;
    std::function<Bytes()> file;
    const char* message;
  } cases[] = {
      {"101 x 100",
       [] {
         File f = indexed_sprite();
         f.width = 101;
         return f.bytes();
       },
       "the canvas is 101 x 100 pixels; an enemy's frame is at most 100 x 100"},
      {"100 x 100 is taken", [] { return indexed_sprite().bytes(); }, nullptr},
      {"43 frames", [] { return indexed_sprite(43).bytes(); },
       "43 frames; an enemy has at most 42"},
      {"42 frames are taken", [] { return indexed_sprite(42).bytes(); }, nullptr},
      {"a truncated chunk",
       [] {
         Bytes b = indexed_sprite().bytes();
         // The cel chunk's size made 40 bytes larger than its frame holds.
         const size_t cel_at = 128 + 16 + (6 + 20 + 256 * 6) + (6 + 18 + 3);
         // Adding 40 cannot overflow the byte, because a cel of four packed pixels is far below
         // 216 bytes long.
         b[cel_at] = static_cast<uint8_t>(b[cel_at] + 40);
         return b;
       },
       "frame 0: chunk 2 (cel chunk) runs past the end of its frame"},
      {"a file cut short",
       [] {
         Bytes b = indexed_sprite().bytes();
         // The header was written before the cut, so it still states the full length.
         b.resize(b.size() - 3);
         return b;
       },
       "cut short"},
      {"a blend mode",
       [] {
         File f = indexed_sprite();
         // Replaces the layer with one of blend mode 1, which is Multiply; its flags keep it
         // visible.
         f.frame(0).chunks[1] = layer("ink", 3, 1);
         return f.bytes();
       },
       "layer 'ink' blends by Multiply; only Normal is read"},
      {"a damaged cel",
       [] {
         File f = indexed_sprite();
         // A zlib stream ends with its Adler-32 checksum, so the flipped bits spoil the check and
         // not the packed data.
         f.frame(0).chunks[2].body.back() ^= 0xFF;
         return f.bytes();
       },
       "the cel's pixels do not unpack to its 2 x 2"},
      {"a cel claiming more pixels than it packs",
       [] {
         File f = indexed_sprite();
         // Byte 16 of a cel's body is the low byte of the width. A 3 x 2 cel needs six pixels, but
         // the stream unpacks to four.
         f.frame(0).chunks[2].body[16] = 3;  // width 3 of 4 packed bytes
         return f.bytes();
       },
       "do not unpack"},
      {"a link to nowhere",
       [] {
         File f = indexed_sprite();
         // Asking for frame 1 creates it; the sprite then has frames 0 and 1 only, so the link to
         // 5 has no target.
         f.frame(1).chunks.push_back(linked_cel(0, 0, 0, 5));
         return f.bytes();
       },
       "links to frame 5, which has no cel of it"},
      {"not an Aseprite file", [] { return Bytes(200, 7); }, "not an Aseprite file"},
  };
  for (const auto& c : cases) {
    // An accepted case leaves its enemy behind, and nothing_written would then blame the next
    // refusal for it.
    fs::remove_all("in");
    fs::remove("in.kve");
    write_bytes("in.aseprite", c.file());
    const CommandRun run = run_dabwick("import in.aseprite --to in.kve");
    if (c.message == nullptr) {
      EXPECT_EQ(run.status, 0) << c.why << ": " << run.err;
      continue;
    }
    // Status 1 means that the command was understood but the file refused; a wrong command line
    // gives 2, as the next test checks.
    EXPECT_EQ(run.status, 1) << c.why;
    EXPECT_NE(run.err.find(std::string("dabwick: in.aseprite: ") + ""), std::string::npos) << c.why;
    // The message may be only part of the line, since some cases give just its ending.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.why << ": " << run.err;
    EXPECT_TRUE(nothing_written("in")) << c.why;
  }
}

// The test creates none of the input files named in the table, and still expects the complaint to
// be about the options, with status 2.
TEST(BatchAseprite, BadCommandLines) {
  ScratchDir dir;
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"export e.kve --aseprite out.png",
       "--aseprite writes an Aseprite sprite, but out.png ends in .png"},
      {"export e.kve --aseprite out.aseprite --scale 2",
       "--scale goes with --sheet, --frames and --gif"},
      {"export e.kve --aseprite out.aseprite --data d.json",
       "--data goes with --sheet or --frames"},
      {"export e.kve --aseprite a.ase --sheet s.png",
       "export needs one of --sheet, --frames, --gif and --aseprite"},
      {"import in.aseprite --to e.kve --data d.json", "an Aseprite sprite holds its own data"},
      {"palette --to out.txt", "--to names a .gpl (GIMP), .pal (JASC), .hex or .act (Adobe) file"},
      {"palette", "palette needs --to FILE"},
  };
  for (const auto& c : cases) {
    const CommandRun run = run_dabwick(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
  }
  // The palette never replaces the one it reads.
  const CommandRun same = run_dabwick("palette --from default.pal --to ./default.pal");
  // The target is the same file under another spelling, "./default.pal", so comparing the names as
  // text would not catch it. The options themselves are valid, hence status 1 and not 2.
  EXPECT_EQ(same.status, 1);
  EXPECT_NE(same.err.find("would replace"), std::string::npos) << same.err;
}

// Writes the palette in four file layouts and reads each back with a small parser of its own,
// expecting the same 256 colours every time. One run names default.pal as its source and the
// others leave --from out.
TEST(BatchAseprite, ThePaletteInEveryLayout) {
  ScratchDir dir;
  const CommandRun run = run_dabwick("palette --to kv.gpl");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run_dabwick("palette --from default.pal --to kv.pal").status, 0);
  ASSERT_EQ(run_dabwick("palette --to kv.hex").status, 0);
  ASSERT_EQ(run_dabwick("palette --to kv.act").status, 0);
  // Splits at the newline only, so a carriage return stays on its line, and text after the last
  // newline is dropped. A file without a final newline would therefore come out one line short.
  auto lines = [](const Bytes& b) {
    std::vector<std::string> out;
    std::string line;
    for (uint8_t c : b) {
      if (c == '\n') {
        out.push_back(line);
        line.clear();
      } else {
        line += char(c);
      }
    }
    return out;
  };
  // GIMP: the title line, then "R G B<tab>name".
  const auto gpl = lines(file_bytes("kv.gpl"));
  ASSERT_EQ(gpl.size(), 1u + 256);
  EXPECT_EQ(gpl[0], "GIMP Palette");
  for (int i = 0; i < 256; ++i) {
    int r = -1, g = -1, b = -1;
    // The result 3 shows that all three numbers were read; the colour's name after them is
    // ignored.
    ASSERT_EQ(std::sscanf(gpl[1 + i].c_str(), "%d %d %d", &r, &g, &b), 3) << i;
    EXPECT_EQ((std::array<uint8_t, 3>{uint8_t(r), uint8_t(g), uint8_t(b)}), shipped_colour(i)) << i;
  }
  // JASC: CR LF lines, JASC-PAL, 0100, 256, then "R G B".
  const auto pal = lines(file_bytes("kv.pal"));
  ASSERT_EQ(pal.size(), 3u + 256);
  EXPECT_EQ(pal[0], "JASC-PAL\r");
  EXPECT_EQ(pal[1], "0100\r");
  EXPECT_EQ(pal[2], "256\r");
  for (int i = 0; i < 256; ++i) {
    int r = -1, g = -1, b = -1;
    ASSERT_EQ(std::sscanf(pal[3 + i].c_str(), "%d %d %d\r", &r, &g, &b), 3) << i;
    EXPECT_EQ((std::array<uint8_t, 3>{uint8_t(r), uint8_t(g), uint8_t(b)}), shipped_colour(i)) << i;
  }
  // Hex: one rrggbb a line.
  const auto hex = lines(file_bytes("kv.hex"));
  ASSERT_EQ(hex.size(), 256u);
  for (int i = 0; i < 256; ++i) {
    ASSERT_EQ(hex[i].size(), 6u) << i;
    // The three bytes are cut from one number: "ff8000" gives 255 from v >> 16, 128 from v >> 8
    // and 0 from v itself, as the cast keeps the low 8 bits.
    const unsigned long v = std::stoul(hex[i], nullptr, 16);
    EXPECT_EQ((std::array<uint8_t, 3>{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}),
              shipped_colour(i))
        << i;
  }
  // Adobe: 768 bytes of colours, then the count (256) and the clear index (0), big-endian.
  const Bytes act = file_bytes("kv.act");
  // 256 colours of 3 bytes make 768, and two 16-bit numbers follow.
  ASSERT_EQ(act.size(), 772u);
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ((std::array<uint8_t, 3>{act[3 * i], act[3 * i + 1], act[3 * i + 2]}),
              shipped_colour(i))
        << i;
  // 256 is 0x0100, so with the high byte first it reads 1, 0.
  EXPECT_EQ(act[768], 1);
  EXPECT_EQ(act[769], 0);
  EXPECT_EQ(act[770], 0);
  EXPECT_EQ(act[771], 0);
}
