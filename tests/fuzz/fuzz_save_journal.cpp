// Any bytes as the journal of a save cut short: reading must never crash, and a journal that
// reads is written back to the same journal, so a save is finished from exactly what it wrote.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "files/save_journal.h"

namespace {

bool same(const SaveJournal& a, const SaveJournal& b) {
  if (a.stale != b.stale || a.files.size() != b.files.size()) return false;
  for (size_t i = 0; i < a.files.size(); ++i) {
    const JournalFile &x = a.files[i], &y = b.files[i];
    if (x.temp != y.temp || x.target != y.target || x.size != y.size || x.sum != y.sum)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  SaveJournal journal;
  if (!read_journal(bytes, "SUB\\", journal)) return 0;
  SaveJournal again;
  if (!read_journal(journal_bytes(journal, "SUB\\"), "SUB\\", again) || !same(journal, again))
    std::abort();
  return 0;
}
