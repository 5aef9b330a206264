#!/usr/bin/env bash
# Builds the fuzz target with the sanitizers and runs it over fuzz/corpus for
# SECONDS (default 60). Exits non-zero on any finding: a crash, a sanitizer
# report, an unnamed error, a changed data file, a hang over 10 s or a run
# over 2 GB. Findings are written to build-fuzz/findings/.
#   fuzz/smoke.sh [SECONDS] [extra libFuzzer options...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
build=$PWD/${LSECTION_FUZZ_BUILD:-build-fuzz}

generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S fuzz -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"

# The harness works in a folder of its own under TMPDIR; a run killed for a
# hang leaves it behind, so each smoke run gets a fresh one and removes it.
scratch=$(mktemp -d "$build/tmp-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/findings" "$build/new-inputs"

TMPDIR=$scratch "$build/run_fuzzer" "$build/new-inputs" "$PWD/fuzz/corpus" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$build/findings/" -dict="$PWD/fuzz/lsection.dict" \
  -print_final_stats=1 "$@"
