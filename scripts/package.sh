#!/usr/bin/env bash
# Builds the release preset and the Debian package build/package/sk42conv_<version>_amd64.deb,
# then checks it with lintian and its AppStream metadata with appstreamcli.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release
rm -rf build/package
(cd build/release && cpack -G DEB >/dev/null)
package=$(ls build/package/sk42conv_*_amd64.deb)
appstreamcli validate --no-net packaging/org.sk42conv.sk42conv.metainfo.xml
# Errors fail the build; warnings and notes are shown.
lintian --fail-on error "$package"
echo "$package"
