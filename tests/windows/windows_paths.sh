#!/usr/bin/env bash
# Runs a Windows program under Wine as a Windows user would give it files: each argument
# that is a path of this machine (its folder exists) in its Windows form, Z:\tmp\...; the
# program takes a leading '/' for a Windows-style option.
#   windows_paths.sh WINE_RUN... -- PROGRAM [ARGUMENT...]
set -euo pipefail
run=()
while [ "$1" != "--" ]; do run+=("$1"); shift; done
shift
arguments=()
for argument in "$@"; do
  if [[ $argument == /* && -e $(dirname "$argument") ]]; then
    argument="Z:${argument//\//\\}"
  fi
  arguments+=("$argument")
done
exec "${run[@]}" "${arguments[@]}"
