// Saving and loading a document: the enemy file beside a frame folder of a0.spr .. a41.spr.
// Saving never damages the document already on disk, and loading changes nothing until both
// the enemy file and the images have been read and checked.
#include "files/enemy_file.h"

#include "files/document_snapshot.h"
#include "files/file_replacement.h"

namespace {

FileResult failed(const std::string& why) {
  return {false, why};
}

bool refused_base(const std::string& base) {
  return base.empty();
}

// The frame folder is the enemy's name; it may also hold files of the user's, so saving
// creates it when missing and never removes it.
FileResult ensure_frame_folder(const FileServices& disk, const std::string& base, bool& created) {
  created = false;
  if (disk.directory_exists(base)) return {};
  const int code = disk.make_directory(base);
  if (code != 0)
    return failed("could not create the folder " + base + " (error " + std::to_string(code) + ")");
  created = true;
  return {};
}

std::vector<FileToWrite> files_to_write(const std::string& base, DocumentFiles& doc) {
  std::vector<FileToWrite> files;
  for (size_t f = 0; f < doc.images.size(); ++f)
    files.push_back({frame_image_path(base, static_cast<int>(f)), std::move(doc.images[f])});
  // The enemy file goes in last: until it is replaced, the old one describes the old frames.
  files.push_back({enemy_file_to_save(base), enemy_file_bytes(doc.data)});
  return files;
}

// Images of frames past the last saved one belong to an older save.
std::vector<std::string> stale_images(const std::string& base, size_t saved_frames) {
  std::vector<std::string> stale;
  for (int f = static_cast<int>(saved_frames); f < kFrameCount; ++f)
    stale.push_back(frame_image_path(base, f));
  return stale;
}

std::vector<FrameImageRead> read_images(const FileServices& disk, const std::string& base,
                                        size_t frames, size_t capacity) {
  std::vector<FrameImageRead> images(frames);
  for (size_t f = 0; f < frames; ++f) {
    std::vector<uint8_t> file;
    // A missing image leaves its frame empty; it does not stop the document from loading.
    if (disk.read_file(frame_image_path(base, static_cast<int>(f)), file) == 0)
      images[f] = read_frame_image(file, capacity);
  }
  return images;
}

}  // namespace

std::string document_base(const std::string& document_name) {
  return document_name.substr(0, document_name.find('.'));
}

std::string enemy_file_to_save(const std::string& document_name) {
  return document_base(document_name) + ".kve";
}

std::string enemy_file_to_load(const std::string& document_name) {
  if (document_name.find('.') != std::string::npos) return document_name;
  return document_name + ".kve";
}

std::string frame_image_path(const std::string& base, int frame) {
  return base + "\\a" + std::to_string(frame) + ".spr";
}

FileResult save_document(Editor& ed) {
  return save_document(ed, system_file_services());
}
FileResult load_document(Editor& ed) {
  return load_document(ed, system_file_services());
}

FileResult save_document(Editor& ed, const FileServices& disk) {
  clear_layer(ed.gk, kDialogLayer);
  const std::string base = document_base(ed.document_name);
  // Without a base the frame folder would be the root of the drive.
  if (refused_base(base)) return failed("the name has nothing before its \".\"");
  bool created_folder = false;
  if (FileResult folder = ensure_frame_folder(disk, base, created_folder); !folder.ok)
    return folder;
  DocumentFiles doc = snapshot_document(ed);
  const size_t saved_frames = doc.images.size();
  const ReplacementResult replaced =
      replace_files(disk, files_to_write(base, doc), stale_images(base, saved_frames));
  if (!replaced.ok) {
    if (created_folder) disk.remove_directory(base);
    return failed(replaced.error);
  }
  ed.document_name = base;
  return {};
}

FileResult load_document(Editor& ed, const FileServices& disk) {
  const std::string base = document_base(ed.document_name);
  if (refused_base(base)) return failed("the name has nothing before its \".\"");
  const std::string enemy_file = enemy_file_to_load(ed.document_name);
  std::vector<uint8_t> bytes;
  if (const int code = disk.read_file(enemy_file, bytes); code != 0)
    return failed("could not read " + enemy_file + " (error " + std::to_string(code) + ")");
  const EnemyFileRead read = read_enemy_file(bytes);
  if (!read.ok) return failed(enemy_file + ": " + read.error);
  const auto images = read_images(disk, base, read.data.frames.size(), ed.big_buffer.bytes.size());
  apply_document(ed, read.data, images);
  ed.document_name = base;
  return {};
}
