# Shared by the window scripts (sourced, not run): the scratch folder `work`, the processes in
# `pids` that the script started and that are ended when it exits, `fail`, and an X server of
# its own. The sourcing script sets `name` (for its messages) and `work` first.

pids=()

cleanup() {
  # SDL turns a plain kill into a close request, so the processes are killed outright.
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  if [ -n "${KEEP_WORK:-}" ]; then echo "$name: files kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
  echo "$name: FAILED: $*" >&2
  exit 1
}

# An X server on a display of its own choosing; the recovery copies of the editors it shows
# stay in the scratch folder.
start_x_server() {
  exec 3<> "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  local display=""
  for _ in $(seq 100); do
    display=$(head -n 1 "$work/displayfd" 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.1
  done
  [ -n "$display" ] || fail "Xvfb did not start"
  export DISPLAY=":$display"
  export XDG_STATE_HOME="$work/state"
  # A view.ini of the user's (onion skin, checks, grid) must not change the screens compared.
  export XDG_CONFIG_HOME="$work/config"
  exec 3>&-
}
