#!/usr/bin/env bash
# sk42batch gives today's bytes: each run of batch_runs.txt, started in a folder of its own
# with a copy of inputs/, leaves the exit status, standard output, standard error and the
# files it wrote (or changed) that batch/NAME.txt holds. With --record, those files are
# written anew from this build instead; look at `git diff` before committing them.
# Usage: golden_batch_test.sh SK42BATCH [--record]
set -uo pipefail
batch=$(realpath "$1")
record=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The numbers and messages must not follow the locale of whoever runs the test.
export LC_ALL=C.UTF-8

# The program's version stands in its GPX, KML and GeoJSON headers; a new version is no
# change of output.
version=$("$batch" --version)
version=${version#sk42batch }

# One section of a transcript: a heading, the bytes as they are, and a mark where they do
# not end a line, so that two sections never run together.
section() {
  printf '==> %s <==\n' "$1"
  cat -- "$2"
  if [[ -s $2 && $(tail -c 1 -- "$2" | od -An -tx1) != " 0a" ]]; then
    printf '\n\\ no newline at end\n'
  fi
}

# Runs the named case and prints its transcript.
transcript() {
  local name=$1 arguments=$2 run="$work/run/$1"
  mkdir -p "$run"
  cp -R "$here/inputs/." "$run"
  (cd "$run" && eval "exec -a sk42batch \"\$batch\" $arguments" \
    < /dev/null > "$work/stdout" 2> "$work/stderr")
  printf 'exit status %d\n' $?
  section 'standard output' "$work/stdout"
  section 'standard error' "$work/stderr"
  # The files the run wrote: new ones, and inputs it changed.
  local file
  while IFS= read -r -d '' file; do
    file=${file#./}
    if ! cmp -s -- "$run/$file" "$here/inputs/$file"; then section "$file" "$run/$file"; fi
  done < <(cd "$run" && find . -type f -print0 | LC_ALL=C sort -z)
  rm -rf "$run"
}

mkdir -p "$work/actual" "$here/batch"
failed=0 runs=0
declare -A names=()
while read -r name arguments; do
  [[ -z $name || $name == \#* ]] && continue
  if [[ -n ${names[$name]:-} ]]; then
    echo "batch_runs.txt: $name stands twice"
    exit 1
  fi
  names[$name]=1
  runs=$((runs + 1))
  actual="$work/actual/$name.txt" expected="$here/batch/$name.txt"
  transcript "$name" "$arguments" | sed "s/sk42batch ${version//./\\.}\\b/sk42batch VERSION/g" \
    > "$actual"
  if [[ $record == --record ]]; then
    cp "$actual" "$expected"
  elif ! cmp -s "$expected" "$actual"; then
    echo "---- $name: sk42batch $arguments"
    diff -a -u "$expected" "$actual" | head -n 40
    failed=$((failed + 1))
  fi
done < "$here/batch_runs.txt"

# A transcript whose run has left the table is stale.
for expected in "$here"/batch/*.txt; do
  name=$(basename "$expected" .txt)
  if [[ -z ${names[$name]:-} ]]; then
    if [[ $record == --record ]]; then
      rm "$expected"
    else
      echo "---- $name: batch/$name.txt has no run in batch_runs.txt"
      failed=$((failed + 1))
    fi
  fi
done

if [[ $record == --record ]]; then
  echo "recorded $runs runs in $here/batch"
elif ((failed)); then
  echo "$failed of $runs runs differ from their recorded transcripts"
  exit 1
else
  echo "$runs runs, each as recorded"
fi
