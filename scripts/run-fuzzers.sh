#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for the given number of seconds, each on a copy of
# its seed corpus (fuzz/corpus/<name>), so the tree's corpus stays as committed. Stops at the first
# target that finds a crash, a broken property or an input slower than a second.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for target in "$build"/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  name=${name#fuzz_}
  mkdir -p "$work/$name" "$work/$name-artifacts"
  cp "$root/fuzz/corpus/$name"/* "$work/$name/"
  echo "== $name: $seconds s"
  "$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$work/$name-artifacts/" "$work/$name" 2>&1 |
    grep -E '^(#[0-9]+ *DONE|stat::number_of_executed_units|stat::new_units_added|==|SUMMARY|property)' || true
  if [ -n "$(ls -A "$work/$name-artifacts")" ]; then
    echo "$name found a failing input:" >&2
    for f in "$work/$name-artifacts"/*; do
      echo "  $(basename "$f"): $(od -An -c "$f" | head -c 400)" >&2
      mkdir -p "$root/$build/fuzz-findings"
      cp "$f" "$root/$build/fuzz-findings/$name-$(basename "$f")"
    done
    exit 1
  fi
done
