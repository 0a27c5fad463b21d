#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for the given number of seconds, each on a copy of
# its seed corpus (fuzz/corpus/<name>), so the tree's corpus stays as committed. The runs start
# from a fixed seed, so a failure shows again on the same build. Stops at the first target that
# ends with any status but 0 (a crash, a broken property, an input slower than the timeout, or a
# target that cannot start), or that leaves a failing input.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
ran=0
for target in "$build"/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  name=${name#fuzz_}
  mkdir -p "$work/$name" "$work/$name-artifacts"
  cp "$root/fuzz/corpus/$name"/* "$work/$name/"
  echo "== $name: $seconds s"
  status=0
  "$target" -seed=1 -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$work/$name-artifacts/" "$work/$name" \
    >"$work/$name.log" 2>&1 || status=$?
  grep -E '^(#[0-9]+ *DONE|stat::number_of_executed_units|stat::new_units_added|==|SUMMARY|property)' \
    "$work/$name.log" || true
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$work/$name-artifacts")" ]; then
    echo "$name failed with exit status $status:" >&2
    tail -n 20 "$work/$name.log" >&2
    for f in "$work/$name-artifacts"/*; do
      [ -e "$f" ] || continue
      echo "  $(basename "$f"): $(od -An -c "$f" | head -c 400)" >&2
      mkdir -p "$root/$build/fuzz-findings"
      cp "$f" "$root/$build/fuzz-findings/$name-$(basename "$f")"
    done
    exit 1
  fi
  ran=$((ran + 1))
done
if [ "$ran" -eq 0 ]; then
  echo "no fuzz target in $build/fuzz" >&2
  exit 1
fi
