// Shutting down: the recovery copy is let go before the services close.
#include "shell/shut_down.h"

#include "files/recovery.h"

void shut_down(Editor& ed) {
  end_recovery(ed, true);  // Quit with Yes: the work not saved is let go on purpose
  shutdown_services(ed.gk);
  throw ProgramExit{0};
}
