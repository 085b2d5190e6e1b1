// Any bytes as the journal of a save cut short: reading must never crash, and a journal that
// reads is written back to the same journal, so a save is finished from exactly what it wrote.
// The bytes are tried as they are and as the body of a journal whose last line carries their
// sum: the sum is computed here, so that the fuzzer reaches the reading of every line instead of
// stopping at a sum it cannot guess.
#include <cstdint>
#include <cstdio>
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

// `body` with the last line a whole journal ends with.
std::vector<uint8_t> summed(std::vector<uint8_t> body) {
  if (body.empty() || body.back() != '\n') body.push_back('\n');
  char line[32];
  std::snprintf(line, sizeof line, "end %016llx\n",
                static_cast<unsigned long long>(content_sum(body)));
  body.insert(body.end(), line, line + 21);
  return body;
}

void try_journal(const std::vector<uint8_t>& bytes) {
  SaveJournal journal;
  if (!read_journal(bytes, "SUB\\", journal)) return;
  // What a finisher asks of it must not crash either, whatever it names.
  names_own_files(FileServices{}, journal, document_names("SUB\\BAT"));
  SaveJournal again;
  if (!read_journal(journal_bytes(journal, "SUB\\"), "SUB\\", again) || !same(journal, again))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  try_journal(bytes);
  try_journal(summed(bytes));
  return 0;
}
