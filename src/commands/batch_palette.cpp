/*
 * Converts a palette file to the layout that the extension of the --to name selects. Arguments and
 * layout are checked before the source palette is looked up, so a bad command line ends with 2
 * without reading it. Later failures end with 1.
 */
#include "commands/batch_palette.h"

#include <cstdio>

#include "commands/batch_arguments.h"
#include "commands/batch_context.h"
#include "exchange/exchange.h"
#include "exchange/palette_files.h"
#include "platform/file_identity.h"
#include "shell/startup.h"

int run_palette(const std::vector<std::string>& args) {
  BatchArguments a;
  std::string message;
  if (!parse_batch_arguments(args, {"--from", "--to"}, {}, a, message))
    return report_failure(message, 2);
  if (!a.files.empty()) return report_failure("palette takes no file but --from and --to", 2);
  if (!a.has("--to"))
    return report_failure("palette needs --to FILE (.gpl, .pal, .hex or .act)", 2);
  const std::string to = a.value("--to");
  PaletteLayout layout;
  if (!palette_layout_of(file_extension(to), layout))
    return report_failure(
        "--to names a .gpl (GIMP), .pal (JASC), .hex or .act (Adobe) file, "
        "not " +
            to,
        2);
  // Without --from: default.pal here, as the editor reads it at start.
  const FoundPalette found = find_palette(a.has("--from") ? a.value("--from") : kPaletteFile, "");
  if (!found.error.empty()) return report_failure(found.error, 1);
  FileIdentities identities;
  // Compares file identities, not the names as typed, before anything is written, so the source
  // palette is not overwritten by its own export.
  if (file_identity(identities, to, true) == file_identity(identities, found.path, false))
    return report_failure(to + ": would replace " + found.path + ", which the command reads", 1);
  const std::vector<uint8_t> bytes = palette_file_bytes(widened_palette(found.palette), layout);
  if (const std::string why = write_output_files(command_file_services(), {{to, bytes}});
      !why.empty())
    return report_failure(why, 1);
  // Reached only after a successful write, so a printed path names a file that was written.
  std::printf("%s\n", to.c_str());
  return 0;
}
