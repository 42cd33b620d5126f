#!/usr/bin/env bash
# Prints the Debian mirror that this machine's own apt sources use, so that the scripts
# that fetch from Debian go where the machine's apt goes (a local mirror, a cache, a
# country's mirror) rather than to a host name of their own. apt reads the sources (both
# the one-line and the deb822 format), so commented and disabled entries are left out.
# A mirror is Debian's main archive when its downloaded Release says so; before any
# "apt-get update", one whose path ends in /debian/ is taken. The security archive
# (its suites end in -security) carries no release to install from and is never taken.
# Without either, it stops with the reason: no host of its own stands in.
#
#   scripts/debian-mirror.sh [APT-GET OPTIONS]   (options such as -o Dir::Etc::sourcelist=…)
set -euo pipefail
targets() {
  apt-get "$@" indextargets --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(ORIGIN)|$(LABEL)' \
    2>/dev/null || true
}

archive='$1 ~ /^deb(-src)?$/ && $3 !~ /-security$/'
mirror=$(targets "$@" | awk "$archive"' && $4 == "Debian|Debian" { print $2; exit }')
if [ -z "$mirror" ]; then
  mirror=$(targets --no-release-info "$@" | awk "$archive"' && $2 ~ /\/debian\/$/ { print $2; exit }')
fi
if [ -z "$mirror" ]; then
  echo "debian-mirror: no Debian archive in this machine's apt sources (none whose Release" \
    "names Debian, none whose path ends in /debian/); add one to apt's sources" >&2
  exit 1
fi
echo "$mirror"
