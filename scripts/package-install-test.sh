#!/usr/bin/env bash
# Installs the built package into a freshly bootstrapped Debian 12 root as a user would
# (dpkg -i, then apt-get -f install for its dependencies) and runs both programs there.
# Needs root, debootstrap and the Debian mirror of the system's own apt sources; takes
# about two minutes.
# Usage: scripts/package-install-test.sh [PACKAGE]
set -euo pipefail
cd "$(dirname "$0")/.."
package=$(realpath "${1:-$(ls build/package/sk42conv_*_amd64.deb)}")
command -v debootstrap >/dev/null ||
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
root=$(mktemp -d)
trap 'umount "$root/proc" 2>/dev/null || true; rm -rf "$root"' EXIT
mirror=$(bash scripts/debian-mirror.sh)
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
  { tail -n 20 "$root.log"; exit 1; }
rm -f "$root.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$package" "$root/root/"
mount --bind /proc "$root/proc"
chroot "$root" bash -euo pipefail -c '
  cd /root
  dpkg -i ./*.deb >/dev/null 2>&1 || true
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get -f install -y -qq >/dev/null
  dpkg -s sk42conv | grep -q "^Status: install ok installed$"
  cd /tmp
  row=$(echo "55.75;37.62" | sk42batch --from wgs84 | tail -n 1)
  [ "$row" = "1;55.75000000;37.62000000;55.74996354;37.62187323;7;1;7413462.15787252;6181692.68887350;ok" ]
  sk42conv --version
'
echo "package $package: installed with its dependencies into a fresh Debian 12 and ran"
