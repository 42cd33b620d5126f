# Sourced by the scripts that need an X display: start_xvfb starts Xvfb on a free
# display, exports DISPLAY and leaves the server's process id in XVFB_PID.
start_xvfb() {
  local number
  number=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do
    [ -s "$number" ] && break
    sleep 0.1
  done
  DISPLAY=:$(head -n 1 "$number")
  export DISPLAY
  rm -f "$number"
}
