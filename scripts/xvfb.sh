# Sourced by the scripts that need a display. start_xvfb FIRST LAST SCREEN
# starts Xvfb on the first free display number in FIRST..LAST (-noreset, so
# the server does not restart whenever its last client leaves), exports
# DISPLAY, sets xvfb_pid and waits until the server answers. The caller kills
# $xvfb_pid when it is done.
start_xvfb() {
  local n
  xvfb_pid=
  for n in $(seq "$1" "$2"); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "$3" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    break
  done
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on any display in $1..$2" >&2
  return 1
}
