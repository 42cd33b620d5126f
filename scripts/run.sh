#!/usr/bin/env bash
# Installs what is missing, builds the dev preset and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
echo "Built the projection engine in build/dev; the window sk42conv is not part of the build yet."
