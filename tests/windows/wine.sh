# Wine for the Windows tests (sourced, not run): a prefix of its own in the work folder, no
# messages of Wine's own, and its server ended when the tests are done.

start_wine() {  # WORK
  export WINEPREFIX="$1/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # The user's known folders (the recovery and settings folders) lie in the prefix.
  wineboot --init >/dev/null 2>&1 || true
  wineserver --wait 2>/dev/null || true
}

# Ends what is left of the programs that ran in this prefix (after a kill, say).
stop_wine_programs() {
  wineserver --kill 2>/dev/null || true
  wineserver --wait 2>/dev/null || true
}

stop_wine() {  # WORK
  stop_wine_programs
}
