#!/usr/bin/env bash
# Installs what is missing, builds the dev preset and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
# Without a display Qt stops with a text about reinstalling the application; say what is
# missing before building. QT_QPA_PLATFORM set means a platform was chosen on purpose.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'TEXT'
run.sh: sk42conv is a window and needs a display, but neither DISPLAY nor
WAYLAND_DISPLAY is set. Start it from an X or Wayland desktop session (or over ssh -X),
or under a virtual X server, where it runs unseen: xvfb-run -a scripts/run.sh (Debian's
package xvfb).
TEXT
  exit 1
fi
bash scripts/bootstrap.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
exec build/dev/bin/sk42conv
