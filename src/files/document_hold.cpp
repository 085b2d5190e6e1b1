/*
 * Turns the document's name into its frame folder and takes the hold there; only the path after
 * Open tells the user about another editor.
 */
#include "files/document_hold.h"

#include <cctype>

#include "core/confirm_box.h"
#include "files/document_name.h"

bool hold_document(Editor& ed) {
  const DocumentNames names = document_names(ed.document_name);
  if (!names.ok()) {
    // A refused name has no folder, so the former enemy's hold must not linger.
    ed.document_hold.release();
    return false;
  }
  return ed.document_hold.take(names.frame_folder());
}

void hold_opened_document(Editor& ed) {
  if (!hold_document(ed)) return;
  std::string name = document_names(ed.document_name).base + ".KVE";
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  message_box(ed, (name + " is open").c_str(), "in another editor");
}
