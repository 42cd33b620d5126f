#!/usr/bin/env bash
# scripts/debian-mirror.sh takes the Debian archive of the machine's own apt sources:
# each case is a set of source files (and the Release files an "apt-get update" would
# have left, where the case has them) and the mirror it must give.
# Usage: debian_mirror_test.sh SOURCE_DIR
set -euo pipefail
mirror_script=$1/scripts/debian-mirror.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Writes what "apt-get update" leaves for SITE's SUITE: its Release (ORIGIN and LABEL)
# and an index; SITE as apt names its files (slashes as underscores).
downloaded() {
  local lists=$1 site=$2 suite=$3 origin=$4 label=$5
  printf 'Origin: %s\nLabel: %s\nCodename: %s\n' "$origin" "$label" "$suite" \
    >"$lists/${site}_dists_${suite}_InRelease"
  : >"$lists/${site}_dists_${suite}_main_binary-amd64_Packages"
}

failures=0
check() {
  local name=$1 expected=$2 case_dir=$work/$1 got
  got=$(bash "$mirror_script" -o Dir::Etc::sourcelist="$case_dir/sources.list" \
    -o Dir::Etc::sourceparts="$case_dir/sources.list.d" -o Dir::State::lists="$case_dir/lists" \
    -o APT::Architecture=amd64 -o APT::Architectures=amd64 2>/dev/null)
  if [ "$got" = "$expected" ]; then
    echo "ok: $name: $got"
  else
    echo "FAILED: $name: got '$got', expected '$expected'"
    failures=$((failures + 1))
  fi
}
new_case() {
  mkdir -p "$work/$1/sources.list.d" "$work/$1/lists"
  : >"$work/$1/sources.list"
}

# A local mirror under a path of its own, after a third-party archive for the same
# release and the security archive; the downloaded Release files tell them apart.
new_case own-mirror-updated
cat >"$work/own-mirror-updated/sources.list.d/debian.sources" <<'EOF'
Types: deb
URIs: https://packages.example.org/php/
Suites: bookworm
Components: main

Types: deb
URIs: http://mirror.example.net/debian-security/
Suites: bookworm-security
Components: main

Types: deb
# http://commented.example.net/debian/
URIs: http://mirror.example.net/pub/deb/
Suites: bookworm bookworm-updates
Components: main
EOF
lists=$work/own-mirror-updated/lists
downloaded "$lists" packages.example.org_php bookworm "packages.example.org" "PHP"
downloaded "$lists" mirror.example.net_debian-security bookworm-security Debian Debian-Security
downloaded "$lists" mirror.example.net_pub_deb bookworm Debian Debian
check own-mirror-updated http://mirror.example.net/pub/deb/

# Before any update: the one-line format, a commented-out line and the security archive
# first; the archive whose path ends in /debian is taken.
new_case one-line-not-updated
cat >"$work/one-line-not-updated/sources.list" <<'EOF'
# deb http://commented.example.net/debian bookworm main
deb http://cache.example.net:3142/debian-security bookworm-security main
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://cache.example.net:3142/debian bookworm main
EOF
check one-line-not-updated http://cache.example.net:3142/debian/

# A disabled entry is not the machine's mirror.
new_case disabled-entry
cat >"$work/disabled-entry/sources.list.d/debian.sources" <<'EOF'
Types: deb
URIs: http://old.example.net/debian/
Suites: bookworm
Components: main
Enabled: no

Types: deb
URIs: http://ftp.example.de/debian/
Suites: bookworm
Components: main
EOF
check disabled-entry http://ftp.example.de/debian/

# No Debian archive at all: no mirror, and the reason.
new_case no-debian-archive
echo "deb https://deb.example.com/node_20.x nodistro main" >"$work/no-debian-archive/sources.list"
case_dir=$work/no-debian-archive
status=0
got=$(bash "$mirror_script" -o Dir::Etc::sourcelist="$case_dir/sources.list" \
  -o Dir::Etc::sourceparts="$case_dir/sources.list.d" -o Dir::State::lists="$case_dir/lists" \
  2>"$case_dir/err") || status=$?
if [ "$status" -ne 0 ] && [ -z "$got" ] && grep -q 'no Debian archive' "$case_dir/err"; then
  echo "ok: no-debian-archive: refused"
else
  echo "FAILED: no-debian-archive: exit $status, printed '$got', said '$(cat "$case_dir/err")'"
  failures=$((failures + 1))
fi

exit $((failures > 0))
