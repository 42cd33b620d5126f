#!/usr/bin/env bash
# The bash completion of sk42batch: what a Tab offers after a few typed words, and every
# option of the program's help after "--".
#   completion_test.sh COMPLETION_FILE SK42BATCH
set -euo pipefail
source "$1"
offered() {  # the words typed so far, the last one being completed
  COMP_WORDS=(sk42batch "$@")
  COMP_CWORD=$#
  _sk42batch
  echo "${COMPREPLY[*]}"
}
failed=0
expect() {
  local want=$1
  shift
  local got
  got=$(offered "$@")
  if [ "$got" != "$want" ]; then
    echo "after '$*': offered '$got', expected '$want'"
    failed=1
  fi
}
expect "100k,500k 100k,50k 100k,5k" --sheets 100k,5
expect "1m,100k,100k 1m,100k,10k" --sheets 1m,100k,10
expect "200k 25k 2k" --sheets 2
expect "gost-2001 gost-2008" --shift gost
expect "ellipsoidal egm96" --heights e
expect "gk gsk2011 gsk2011-gk gpx" --from g
expect "gsk2011,sk95 gsk2011,sk95-gk" --to gsk2011,sk9
expect "gpx geojson gpkg" --format g
expect "sk42 sk42-gk" --to sk42
# Zones by the width given anywhere on the line: 6-degree zones end at 60.
expect "6 60" --zone 6
expect "6 60 61 62 63 64 65 66 67 68 69" --zone-width 3 --from gk --zone 6
expect "6 60" --zone-width 6 --zone 6
all=" $(offered --) "
for option in $("$2" --help | grep -oE '^ +(-[a-z],)?--[a-z-]+' | grep -oE -- '--[a-z-]+'); do
  case $all in
    *" $option "*) ;;
    *) echo "after '--': $option is not offered"; failed=1 ;;
  esac
done
exit $failed
