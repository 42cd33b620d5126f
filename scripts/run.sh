#!/usr/bin/env bash
# Installs what is missing, builds the dev preset and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
exec build/dev/bin/sk42conv
