// Written from the published description of the format alone: the header, the frame header,
// the chunk header and the chunks, in the sizes and orders that description gives.
#include "exchange/aseprite_format.h"

#include <algorithm>

#include "platform/zlib_stream.h"

namespace {

// Turns an AseSprite into the bytes of an Aseprite file and back. Writing compresses the cels'
// pixels first, then lets Writer append the header and the frames to one vector, leaving gaps for
// sizes and counts that are patched once known. Reading goes down from read_file through
// read_frame to read_chunk, and each level gets a Reader bounded by the size its parent declared.
// ReadState carries what chunks share, above all the owner that the next user data text belongs
// to, so the order of chunks carries meaning on both sides. A failed check throws ReadError, which
// read_aseprite turns into its message and an empty sprite.
constexpr uint16_t kFileMagic = 0xA5E0;
constexpr uint16_t kFrameMagic = 0xF1FA;
constexpr size_t kHeaderBytes = 128;
// The bytes add up to 4 for the size, 2 for the mark, 2 for the old chunk count, 2 for the
// duration, 2 unused and 4 for the new chunk count.
constexpr size_t kFrameHeaderBytes = 16;
// Four bytes of size and two of type. The size counts these six as well, so a chunk with an empty
// body says 6.
constexpr size_t kChunkHeaderBytes = 6;
constexpr size_t kMaxString = 0xFFFF;
// The header's flag that layer opacity is meant (files before it left the byte unset).
constexpr uint32_t kOpacityValid = 1;
// The old chunk count of a frame that holds more chunks than it can say.
constexpr uint16_t kManyChunks = 0xFFFF;
constexpr uint32_t kUserDataHasText = 1;
constexpr uint32_t kSlice9Patch = 1, kSlicePivot = 2;
constexpr uint16_t kColourHasName = 1;
constexpr int kMaxPaletteSize = 1 << 16;

enum ChunkType : uint16_t {
  kOldPalette = 0x0004,
  kOldPalette63 = 0x0011,
  kLayerChunk = 0x2004,
  kCelChunk = 0x2005,
  kTagsChunk = 0x2018,
  kPaletteChunk = 0x2019,
  kUserDataChunk = 0x2020,
  kSliceChunk = 0x2022,
};

// --- writing ---------------------------------------------------------------------------------

struct Writer {
  // A reference to the caller's vector: what is written lands there directly, and out.size() is
  // the offset in the file because aseprite_file_bytes clears it first.
  std::vector<uint8_t>& out;
  std::string error;

  void byte(int v) { out.push_back(static_cast<uint8_t>(v)); }
  // Keeps the low 16 bits, so signed fields pass through as two's complement: x = -3 is written as
  // FD FF, and short_() reads it back as -3.
  void word(int v) {
    byte(v & 0xFF);
    byte((v >> 8) & 0xFF);
  }
  void dword(uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) byte(static_cast<int>((v >> shift) & 0xFF));
  }
  void zeros(size_t n) { out.insert(out.end(), n, 0); }
  void string(const std::string& text) {
    if (text.size() > kMaxString) {
      // The first error is the one kept. An empty text is written in its place so that the layout
      // stays whole and writing can go on; the caller learns of it from the error returned at the
      // end.
      if (error.empty())
        error = "a text of " + std::to_string(text.size()) +
                " bytes is longer "
                "than the format holds (65,535)";
      word(0);
      return;
    }
    word(static_cast<int>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
  }
  // Where a size is written once what it measures is known.
  size_t mark() {
    const size_t at = out.size();
    dword(0);
    return at;
  }
  void patch(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
  }
};

// A chunk around what `body` writes; `chunks` counts the frame's chunks.
template <typename Body>
void chunk(Writer& w, uint16_t type, int& chunks, Body body) {
  // The size is measured from its own first byte, so it includes the size field and the type,
  // which is how read_frame steps from one chunk to the next.
  const size_t start = w.mark();
  w.word(type);
  body();
  w.patch(start, static_cast<uint32_t>(w.out.size() - start));
  ++chunks;
}

// The fields must come to exactly kHeaderBytes, 128, because the first frame is read from that
// offset. A field added here has to be taken out of one of the runs of zeros.
void put_header(Writer& w, const AseSprite& s) {
  w.mark();  // the file's size, patched at the end
  w.word(kFileMagic);
  w.word(static_cast<int>(s.frames.size()));
  w.word(s.width);
  w.word(s.height);
  w.word(s.depth);
  w.dword(kOpacityValid);
  w.word(s.frames.empty() ? 100 : s.frames[0].duration);  // the old speed field
  w.zeros(8);
  w.byte(s.transparent_index);
  w.zeros(3);
  // Only the header's count stops at 256; a palette of 300 colours is still written in full by the
  // new palette chunk.
  w.word(static_cast<int>(std::min<size_t>(s.palette.size(), 256)));
  w.byte(1);  // pixels square
  w.byte(1);
  w.zeros(4 + 4);  // no grid
  w.zeros(84);
}

// Carries no link to what it describes: it must be written straight after the chunk it belongs to,
// or a reader gives the text to something else.
void put_user_text(Writer& w, int& chunks, const std::string& text) {
  chunk(w, kUserDataChunk, chunks, [&] {
    w.dword(kUserDataHasText);
    w.string(text);
  });
}

// The old palette chunk beside the new one, for readers that know only it.
void put_palettes(Writer& w, const AseSprite& s, int& chunks) {
  if (s.palette.empty()) return;  // a chunk cannot say "no colours"
  if (s.palette.size() <= 256) {
    chunk(w, kOldPalette, chunks, [&] {
      w.word(1);  // one packet: skip none, then every colour
      w.byte(0);
      // The count is one byte, so 256 does not fit and is written as 0; read_old_palette turns 0
      // back into 256.
      w.byte(s.palette.size() == 256 ? 0 : static_cast<int>(s.palette.size()));
      for (const AseColour& c : s.palette) {
        w.byte(c.r);
        w.byte(c.g);
        w.byte(c.b);
      }
    });
  }
  chunk(w, kPaletteChunk, chunks, [&] {
    const auto size = static_cast<uint32_t>(s.palette.size());
    // The chunk gives the palette's size, then the first and last index it changes. For 16 colours
    // that is 16, 0, 15, the last one inclusive.
    w.dword(size);
    w.dword(0);
    w.dword(size - 1);
    w.zeros(8);
    for (const AseColour& c : s.palette) {
      w.word(0);
      w.byte(c.r);
      w.byte(c.g);
      w.byte(c.b);
      w.byte(c.a);
    }
  });
}

void put_layer(Writer& w, const AseLayer& l, int& chunks) {
  // These fields are read back by position in read_layer, so the two must change together.
  chunk(w, kLayerChunk, chunks, [&] {
    w.word(l.flags);
    w.word(l.type);
    w.word(l.child_level);
    w.word(0);  // default width and height, unused
    w.word(0);
    w.word(l.blend);
    w.byte(l.opacity);
    w.zeros(3);
    w.string(l.name);
  });
  if (!l.user_text.empty()) put_user_text(w, chunks, l.user_text);
}

void put_tags(Writer& w, const std::vector<AseTag>& tags, int& chunks) {
  chunk(w, kTagsChunk, chunks, [&] {
    w.word(static_cast<int>(tags.size()));
    w.zeros(8);
    for (const AseTag& t : tags) {
      w.word(t.from);
      w.word(t.to);
      w.byte(static_cast<int>(t.direction));
      w.word(t.repeat);
      w.zeros(6);
      w.byte(0);  // the old colour field: black
      w.byte(0);
      w.byte(0);
      w.byte(0);
      w.string(t.name);
    }
  });
}

void put_slice(Writer& w, const AseSlice& s, int& chunks) {
  chunk(w, kSliceChunk, chunks, [&] {
    w.dword(static_cast<uint32_t>(s.keys.size()));
    // With no flags set a key is just the five numbers below, 20 bytes, which is the key size
    // read_slice works out from this field.
    w.dword(0);  // no 9-patch, no pivot
    w.dword(0);
    w.string(s.name);
    for (const AseSliceKey& k : s.keys) {
      w.dword(static_cast<uint32_t>(k.frame));
      w.dword(static_cast<uint32_t>(k.x));
      w.dword(static_cast<uint32_t>(k.y));
      w.dword(static_cast<uint32_t>(k.w));
      w.dword(static_cast<uint32_t>(k.h));
    }
  });
  if (!s.user_text.empty()) put_user_text(w, chunks, s.user_text);
}

// `packed` is the zlib stream of c.pixels made by packed_cels. The pixels must number width x
// height at the sprite's depth, since read_cel accepts only a stream that unpacks to exactly that
// size. A cel's linked_frame is not written: the type is always the compressed one.
void put_cel(Writer& w, const AseCel& c, const std::vector<uint8_t>& packed, int& chunks) {
  chunk(w, kCelChunk, chunks, [&] {
    w.word(c.layer);
    w.word(c.x);
    w.word(c.y);
    w.byte(c.opacity);
    w.word(kAseCompressedCel);
    w.word(c.z_index);
    w.zeros(5);
    w.word(c.width);
    w.word(c.height);
    w.out.insert(w.out.end(), packed.begin(), packed.end());
  });
}

// Every cel's pixels as a zlib stream, [frame][cel], by one compressor: the cels of an enemy
// are small, and a compressor costs more to make than a cel to compress.
bool packed_cels(const AseSprite& s, std::vector<std::vector<std::vector<uint8_t>>>& packed) {
  // Pointers into the sprite's own cels, so no pixels are copied; the sprite must stay unchanged
  // until the compression is done.
  std::vector<const std::vector<uint8_t>*> pieces;
  for (const AseFrame& f : s.frames)
    for (const AseCel& c : f.cels) pieces.push_back(&c.pixels);
  std::vector<std::vector<uint8_t>> streams;
  if (!zlib_compress_each(pieces, streams)) return false;
  // `packed` has to come in empty, because the streams are pushed onto each frame's list.
  packed.resize(s.frames.size());
  size_t next = 0;
  // The same walk as the one that gathered the pieces, frame by frame and cel by cel; the streams
  // are matched to their cels by that order alone.
  for (size_t f = 0; f < s.frames.size(); ++f)
    for (size_t c = 0; c < s.frames[f].cels.size(); ++c)
      packed[f].push_back(std::move(streams[next++]));
  return true;
}

// --- reading ---------------------------------------------------------------------------------

struct ReadError {
  std::string message;
};

// Little-endian numbers from [pos, end): a read past `end` is an error of the named part.
struct Reader {
  // Holds no copy: the bytes and the string `part` points to must outlive the reader. `pos` never
  // passes `end`, as each step forward is checked by need() first.
  const uint8_t* data;
  size_t pos, end;
  const std::string* part;  // "frame 3: the palette chunk", for messages

  void need(size_t n) const {
    // Compares with the bytes left rather than adding n to pos, so a huge n cannot wrap round and
    // pass.
    if (n > end - pos) throw ReadError{*part + " ends before its data does"};
  }
  int byte() {
    need(1);
    return data[pos++];
  }
  int word() {
    need(2);
    const int v = data[pos] | (data[pos + 1] << 8);
    pos += 2;
    return v;
  }
  int short_() { return static_cast<int16_t>(word()); }
  uint32_t dword() {
    need(4);
    uint32_t v = 0;
    // Goes from the highest byte down: the bytes 00 01 00 00 give 0, 0, 1, then 256.
    for (int i = 3; i >= 0; --i) v = (v << 8) | data[pos + i];
    pos += 4;
    return v;
  }
  int32_t long_() { return static_cast<int32_t>(dword()); }
  void skip(size_t n) {
    need(n);
    pos += n;
  }
  std::string string() {
    const size_t n = static_cast<size_t>(word());
    need(n);
    std::string text(reinterpret_cast<const char*>(data + pos), n);
    pos += n;
    return text;
  }
  size_t left() const { return end - pos; }
};

// A width or height as a whole number the rest of the program can hold.
int clamped(int64_t v) {
  constexpr int64_t kFar = int64_t{1} << 30;
  return static_cast<int>(std::clamp<int64_t>(v, -kFar, kFar));
}

// What a user data chunk belongs to: the chunk before it.
enum class Owner { none, sprite, layer, cel, tags, slice };

// The state of one read. It holds references, so the limits and the sprite must outlive it.
struct ReadState {
  ReadState(const AseReadLimits& l, AseSprite& s) : limits(l), sprite(s) {}
  const AseReadLimits& limits;
  AseSprite& sprite;
  uint32_t header_flags = 0;
  size_t cel_bytes = 0;      // the cels' pixels taken so far
  bool new_palette = false;  // a palette chunk was read: old ones are passed over
  // Kept apart from the sprite's palette so that the order of old and new chunks does not matter;
  // read_file uses it only when no new palette chunk was found.
  std::vector<AseColour> old_palette;
  Owner owner = Owner::none;
  size_t next_tag = 0;  // the tag the next user data chunk after a tags chunk belongs to
};

void read_layer(Reader& r, ReadState& st) {
  AseLayer l;
  l.flags = r.word();
  l.type = r.word();
  l.child_level = r.word();
  r.skip(4);
  l.blend = r.word();
  l.opacity = r.byte();
  // Without the header's flag the byte just read means nothing, so the layer counts as fully
  // opaque.
  if ((st.header_flags & kOpacityValid) == 0) l.opacity = 255;
  r.skip(3);
  l.name = r.string();
  st.sprite.layers.push_back(std::move(l));
  st.owner = Owner::layer;
}

// Counted in 64 bits, so that a cel of 65,535 x 65,535 cannot wrap a 32-bit size (the page's).
void take_cel_bytes(ReadState& st, uint64_t bytes, const std::string& part) {
  // cel_bytes never exceeds the limit, so the subtraction cannot wrap. With a limit of 100 and 60
  // taken, a cel of 40 passes and one of 41 is refused.
  if (bytes > st.limits.max_cel_bytes - st.cel_bytes)
    throw ReadError{part + " would take the cels past " + std::to_string(st.limits.max_cel_bytes) +
                    " bytes of pixels"};
  st.cel_bytes += static_cast<size_t>(bytes);
}

void read_cel(Reader& r, ReadState& st, const std::string& part) {
  AseCel c;
  c.layer = r.word();
  c.x = r.short_();
  c.y = r.short_();
  c.opacity = r.byte();
  const int type = r.word();
  c.z_index = r.short_();
  r.skip(5);
  // Layers must come before the cels that use them, so a cel that gets past this names a layer
  // already in the list. The writer keeps to this by putting the layers at the start of the first
  // frame.
  if (static_cast<size_t>(c.layer) >= st.sprite.layers.size())
    throw ReadError{part + " is a cel of layer " + std::to_string(c.layer) +
                    ", which the file has not described"};
  if (type == kAseLinkedCel) {
    // A linked cel has no pixels or size of its own; only the frame number is kept, as read, and
    // following the link is left to the caller.
    c.linked_frame = r.word();
  } else if (type == kAseRawCel || type == kAseCompressedCel) {
    c.width = r.word();
    c.height = r.word();
    const uint64_t wanted =
        static_cast<uint64_t>(c.width) * c.height * ase_pixel_bytes(st.sprite.depth);
    // Must stay ahead of the copy and the unpacking below, as it bounds the memory they take, and
    // ahead of the cast to size_t.
    take_cel_bytes(st, wanted, part);
    const auto bytes = static_cast<size_t>(wanted);
    if (type == kAseRawCel) {
      r.need(bytes);
      c.pixels.assign(r.data + r.pos, r.data + r.pos + bytes);
    } else if (!zlib_decompress_exactly(r.data + r.pos, r.left(), bytes, c.pixels)) {
      throw ReadError{part + ": the cel's pixels do not unpack to its " + std::to_string(c.width) +
                      " x " + std::to_string(c.height)};
    }
  } else if (type == kAseTilemapCel) {
    throw ReadError{part + " is a tilemap cel; tilemaps are not read"};
  } else {
    throw ReadError{part + " is a cel of unknown type " + std::to_string(type)};
  }
  st.sprite.frames.back().cels.push_back(std::move(c));
  st.owner = Owner::cel;
}

void read_tags(Reader& r, ReadState& st) {
  const int count = r.word();
  r.skip(8);
  st.next_tag = st.sprite.tags.size();
  for (int t = 0; t < count; ++t) {
    AseTag tag;
    tag.from = r.word();
    tag.to = r.word();
    const int direction = r.byte();
    // A direction the enum has no name for is played forward instead of failing the read. The
    // frames from and to are kept as read, not checked against the frame count.
    tag.direction = direction <= 3 ? static_cast<AseDirection>(direction) : AseDirection::forward;
    tag.repeat = r.word();
    r.skip(6 + 4);
    tag.name = r.string();
    st.sprite.tags.push_back(std::move(tag));
  }
  st.owner = Owner::tags;
}

void read_palette(Reader& r, ReadState& st, const std::string& part) {
  const uint32_t size = r.dword(), first = r.dword(), last = r.dword();
  r.skip(8);
  // An empty palette fails here too, since last >= 0 holds for any last. Past this point the
  // loop's indices lie inside the palette, and last is below 65,536, so the loop ends.
  if (size > kMaxPaletteSize || first > last || last >= size)
    throw ReadError{part + " changes colours " + std::to_string(first) + ".." +
                    std::to_string(last) + " of a palette of " + std::to_string(size)};
  std::vector<AseColour>& palette = st.sprite.palette;
  // Colours outside first..last keep the value an earlier chunk gave them; new ones start as
  // opaque black.
  palette.resize(size);
  for (uint32_t i = first; i <= last; ++i) {
    const int flags = r.word();
    AseColour& c = palette[i];
    c.r = static_cast<uint8_t>(r.byte());
    c.g = static_cast<uint8_t>(r.byte());
    c.b = static_cast<uint8_t>(r.byte());
    c.a = static_cast<uint8_t>(r.byte());
    // The name is read only to step over it to the next colour.
    if (flags & kColourHasName) r.string();
  }
  st.new_palette = true;
  // Only in the first frame does a palette chunk make the next user data text the sprite's; in a
  // later frame the owner stays as it was.
  if (st.sprite.frames.size() == 1) st.owner = Owner::sprite;
}

// The chunks older files have: packets of colours, components 0..255 or 0..63.
void read_old_palette(Reader& r, ReadState& st, bool six_bit) {
  const int packets = r.word();
  size_t at = 0;
  for (int p = 0; p < packets; ++p) {
    // The skip counts on from where the last packet ended, not from 0: after a packet filling
    // 0..9, a skip of 5 starts the next at 15.
    at += static_cast<size_t>(r.byte());
    int count = r.byte();
    if (count == 0) count = 256;
    for (int i = 0; i < count; ++i, ++at) {
      AseColour c;
      c.r = static_cast<uint8_t>(r.byte());
      c.g = static_cast<uint8_t>(r.byte());
      c.b = static_cast<uint8_t>(r.byte());
      if (six_bit) {
        // Spreads 0..63 over 0..255 by repeating the top two bits at the bottom: 63 gives 252 + 3
        // = 255, and 32 gives 128 + 2 = 130. A shift alone would leave white at 252.
        c.r = static_cast<uint8_t>(((c.r & 63) << 2) | ((c.r & 63) >> 4));
        c.g = static_cast<uint8_t>(((c.g & 63) << 2) | ((c.g & 63) >> 4));
        c.b = static_cast<uint8_t>(((c.b & 63) << 2) | ((c.b & 63) >> 4));
      }
      // The colour's bytes have been read by now, so skipping it here keeps the reader in step
      // with the next packet.
      if (at >= 256) continue;  // beyond any palette an old chunk can fill
      if (st.old_palette.size() <= at) st.old_palette.resize(at + 1);
      st.old_palette[at] = c;
    }
  }
  if (st.sprite.frames.size() == 1) st.owner = Owner::sprite;
}

void read_user_data(Reader& r, ReadState& st) {
  const uint32_t flags = r.dword();
  if ((flags & kUserDataHasText) == 0) return;
  std::string text = r.string();
  switch (st.owner) {
    case Owner::sprite:
      st.sprite.user_text = std::move(text);
      // The sprite takes one text; a further user data chunk right after it does not replace it.
      st.owner = Owner::none;
      break;
    case Owner::layer: st.sprite.layers.back().user_text = std::move(text); break;
    case Owner::slice: st.sprite.slices.back().user_text = std::move(text); break;
    case Owner::tags:
      // One after another for the tags, in their order; the tags keep no text here.
      ++st.next_tag;
      break;
    // Texts of cels, and those that follow a chunk passed over, are read and dropped.
    default: break;
  }
}

void read_slice(Reader& r, ReadState& st, const std::string& part) {
  const uint32_t keys = r.dword(), flags = r.dword();
  r.skip(4);
  AseSlice s;
  s.name = r.string();
  // A key is 20 bytes, 16 more with a 9-patch and 8 more with a pivot, so 44 with both. Dividing
  // the bytes left by this bounds the loop before it starts: 88 bytes hold two such keys.
  const size_t key_bytes = 20 + ((flags & kSlice9Patch) ? 16 : 0) + ((flags & kSlicePivot) ? 8 : 0);
  if (keys > r.left() / key_bytes)
    throw ReadError{part + " has " + std::to_string(keys) + " keys, more than its bytes hold"};
  for (uint32_t k = 0; k < keys; ++k) {
    AseSliceKey key;
    key.frame = clamped(r.dword());
    key.x = clamped(r.long_());
    key.y = clamped(r.long_());
    key.w = clamped(r.dword());
    key.h = clamped(r.dword());
    // Steps over the 9-patch and pivot numbers, which are not kept.
    r.skip(key_bytes - 20);
    s.keys.push_back(key);
  }
  st.sprite.slices.push_back(std::move(s));
  st.owner = Owner::slice;
}

void read_chunk(Reader& r, uint16_t type, ReadState& st, const std::string& part) {
  switch (type) {
    case kLayerChunk: return read_layer(r, st);
    case kCelChunk: return read_cel(r, st, part);
    case kTagsChunk: return read_tags(r, st);
    case kPaletteChunk: return read_palette(r, st, part);
    case kOldPalette:
    case kOldPalette63: return read_old_palette(r, st, type == kOldPalette63);
    case kUserDataChunk: return read_user_data(r, st);
    case kSliceChunk: return read_slice(r, st, part);
    // The owner is cleared so that user data after an unknown chunk is not given to the layer or
    // slice before it.
    default: st.owner = Owner::none;  // a chunk this reader passes over
  }
}

std::string chunk_name(uint16_t type) {
  switch (type) {
    case kLayerChunk: return "layer chunk";
    case kCelChunk: return "cel chunk";
    case kTagsChunk: return "tags chunk";
    case kPaletteChunk:
    case kOldPalette:
    case kOldPalette63: return "palette chunk";
    case kUserDataChunk: return "user data chunk";
    case kSliceChunk: return "slice chunk";
    default: return "chunk";
  }
}

// Reads the frame at `pos` and moves `pos` to the next one. The step follows the frame's declared
// size, so bytes left after its last chunk are passed over.
void read_frame(const std::vector<uint8_t>& bytes, size_t& pos, size_t end, int f, ReadState& st) {
  const std::string where = "frame " + std::to_string(f);
  Reader header{bytes.data(), pos, end, &where};
  header.need(kFrameHeaderBytes);
  const uint32_t size = header.dword();
  if (size < kFrameHeaderBytes || size > end - pos)
    throw ReadError{where + ": its size (" + std::to_string(size) +
                    " bytes) runs past the end of the file"};
  if (header.word() != kFrameMagic) throw ReadError{where + ": not a frame (no F1FA mark)"};
  const int old_count = header.word();
  AseFrame frame;
  frame.duration = header.word();
  header.skip(2);
  const uint32_t new_count = header.dword();
  // The new count wins when it is set or when the old one is full. With an old count of 12 and a
  // new one of 0, 12 is used; with 65,535 and 70,000, 70,000 is.
  const uint32_t count = new_count != 0 || old_count == kManyChunks ? new_count : old_count;
  // The frame is added before its chunks are read, since read_cel puts cels in the last frame and
  // the palette readers tell the first frame by there being just one.
  st.sprite.frames.push_back(std::move(frame));
  const size_t frame_end = pos + size;
  size_t at = pos + kFrameHeaderBytes;
  for (uint32_t c = 0; c < count; ++c) {
    const std::string part = where + ": chunk " + std::to_string(c);
    Reader head{bytes.data(), at, frame_end, &part};
    head.need(kChunkHeaderBytes);
    const uint32_t chunk_size = head.dword();
    const uint16_t type = static_cast<uint16_t>(head.word());
    // A size of at least 6 makes sure that `at` moves on, and one within the frame keeps frame_end
    // - at from wrapping in the next round.
    if (chunk_size < kChunkHeaderBytes || chunk_size > frame_end - at)
      throw ReadError{part + " (" + chunk_name(type) + ") runs past the end of its frame"};
    const std::string named = where + ": the " + chunk_name(type);
    Reader body{bytes.data(), at + kChunkHeaderBytes, at + chunk_size, &named};
    read_chunk(body, type, st, named);
    at += chunk_size;
  }
  pos = frame_end;
}

void read_file(const std::vector<uint8_t>& bytes, ReadState& st) {
  const std::string where = "the header";
  Reader h{bytes.data(), 0, bytes.size(), &where};
  if (bytes.size() < kHeaderBytes)
    throw ReadError{"not an Aseprite file: " + std::to_string(bytes.size()) +
                    " bytes, shorter than its header"};
  const uint32_t declared = h.dword();
  if (h.word() != kFileMagic) throw ReadError{"not an Aseprite file (no A5E0 mark)"};
  if (declared > bytes.size())
    throw ReadError{"cut short: the header gives " + std::to_string(declared) +
                    " bytes, the file has " + std::to_string(bytes.size())};
  const int frames = h.word();
  AseSprite& s = st.sprite;
  s.width = h.word();
  s.height = h.word();
  s.depth = h.word();
  st.header_flags = h.dword();
  // The old speed field and the eight unused bytes; each frame brings its own duration.
  h.skip(2 + 8);
  s.transparent_index = h.byte();
  if (s.width == 0 || s.height == 0) throw ReadError{"the canvas has no pixels"};
  if (s.width > st.limits.max_side || s.height > st.limits.max_side)
    throw ReadError{"the canvas is " + std::to_string(s.width) + " x " + std::to_string(s.height) +
                    " pixels; an enemy's frame is at most " + std::to_string(st.limits.max_side) +
                    " x " + std::to_string(st.limits.max_side)};
  // Checked before any cel is read, because ase_pixel_bytes answers 1 for a depth it does not
  // know.
  if (s.depth != kAseIndexed && s.depth != kAseGreyscale && s.depth != kAseRgba)
    throw ReadError{"a colour depth of " + std::to_string(s.depth) +
                    " bits; the format has 8, 16 and 32"};
  if (frames == 0) throw ReadError{"the sprite has no frames"};
  if (frames > st.limits.max_frames)
    throw ReadError{std::to_string(frames) + " frames; an enemy has at most " +
                    std::to_string(st.limits.max_frames)};
  // A declared size smaller than the header itself is taken as not given, and the file's real
  // length is used. Otherwise bytes after the declared end are not read.
  const size_t end = declared < kHeaderBytes ? bytes.size() : declared;
  size_t pos = kHeaderBytes;
  for (int f = 0; f < frames; ++f) read_frame(bytes, pos, end, f, st);
  if (!st.new_palette) s.palette = st.old_palette;
}

}  // namespace

// Looks at the mark alone, E0 then A5 in the file, so a true answer does not mean that
// read_aseprite will accept the rest.
bool is_aseprite_file(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 6 && (bytes[4] | (bytes[5] << 8)) == kFileMagic;
}

int ase_pixel_bytes(int depth) { return depth == kAseRgba ? 4 : depth == kAseGreyscale ? 2 : 1; }

std::string aseprite_file_bytes(const AseSprite& s, std::vector<uint8_t>& out) {
  std::vector<std::vector<std::vector<uint8_t>>> packed;
  // Done before `out` is touched, so a failed compression leaves the caller's bytes as they were.
  if (!packed_cels(s, packed)) return "libdeflate failed";
  out.clear();
  size_t pixels = 0;
  for (const AseFrame& f : s.frames)
    for (const AseCel& c : f.cels) pixels += c.pixels.size();
  // A guess to save regrowing; a file that turns out larger still fits, as the vector grows.
  out.reserve(kHeaderBytes + 8192 + pixels / 2);
  Writer w{out, {}};
  put_header(w, s);
  for (size_t f = 0; f < s.frames.size(); ++f) {
    const size_t start = w.mark();
    w.word(kFrameMagic);
    const size_t old_count = w.out.size();
    w.word(0);
    w.word(s.frames[f].duration);
    w.zeros(2);
    const size_t new_count = w.mark();
    int chunks = 0;
    if (f == 0) {
      put_palettes(w, s, chunks);
      // Comes right after the palettes because that is where read_user_data takes a text as the
      // sprite's.
      if (!s.user_text.empty()) put_user_text(w, chunks, s.user_text);
      for (const AseLayer& l : s.layers) put_layer(w, l, chunks);
      if (!s.tags.empty()) put_tags(w, s.tags, chunks);
      for (const AseSlice& slice : s.slices) put_slice(w, slice, chunks);
    }
    for (size_t c = 0; c < s.frames[f].cels.size(); ++c)
      put_cel(w, s.frames[f].cels[c], packed[f][c], chunks);
    w.patch(start, static_cast<uint32_t>(w.out.size() - start));
    // Both counts are written: 12 chunks give 12 and 12, while 70,000 give 65,535 in the old field
    // and 70,000 in the new one, which read_frame then prefers.
    const int old = chunks < kManyChunks ? chunks : kManyChunks;
    w.out[old_count] = static_cast<uint8_t>(old & 0xFF);
    w.out[old_count + 1] = static_cast<uint8_t>(old >> 8);
    w.patch(new_count, static_cast<uint32_t>(chunks));
  }
  w.patch(0, static_cast<uint32_t>(out.size()));
  // When a text was too long, `out` holds a complete file with that text empty, so the caller must
  // look at the returned reason before using the bytes.
  return w.error;
}

bool read_aseprite(const std::vector<uint8_t>& bytes, const AseReadLimits& limits,
                   AseSprite& sprite, std::string& error) {
  sprite = AseSprite{};
  ReadState st(limits, sprite);
  try {
    read_file(bytes, st);
  } catch (const ReadError& e) {
    error = e.message;
    // Drops what was read before the error, so the caller gets a whole sprite or an empty one. On
    // success `error` is left as it was.
    sprite = AseSprite{};
    return false;
  }
  return true;
}
