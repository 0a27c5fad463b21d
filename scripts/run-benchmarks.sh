#!/usr/bin/env bash
# Runs every benchmark program of the build, headless. With --quick each runs once with a minimal
# time, which is how CI makes sure no benchmark is broken; the figures then mean nothing.
set -euo pipefail
build=${1:-build}
quick=${2:-}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
args=()
if [ "$quick" = "--quick" ]; then
  args=(--benchmark_min_time=0.001 --benchmark_repetitions=1)
  export QUILLBOX_BENCH_QUICK=1
fi
status=0
for b in "$build"/bench/bench_*; do
  # The build also leaves bench_*_autogen directories here.
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "${args[@]}" || { echo "!! $(basename "$b") failed"; status=1; }
done
exit $status
