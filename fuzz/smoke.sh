#!/usr/bin/env bash
# Builds the fuzz targets with the sanitizers and runs each over its corpus,
# SECONDS in all (default 60). Exits non-zero on any finding: a crash, a sanitizer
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

# The harnesses work in folders of their own under TMPDIR; a run killed for a
# hang leaves one behind, so each smoke run gets a fresh one and removes it.
scratch=$(mktemp -d "$build/tmp-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/findings"

# Each target a share of the time: the whole run of lsection half of it, the
# CSV import and the LandXML conversion of lsection-table a quarter each.
fuzz() {  # TARGET CORPUS DICTIONARY SECONDS [options...]
  local target=$1 corpus=$2 dictionary=$3 time=$4
  shift 4
  mkdir -p "$build/new-$target"
  TMPDIR=$scratch "$build/$target" "$build/new-$target" "$PWD/fuzz/$corpus" \
    -max_total_time="$time" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$build/findings/$target-" -dict="$PWD/fuzz/$dictionary" \
    -print_final_stats=1 "$@"
}
fuzz run_fuzzer corpus lsection.dict $(( (seconds + 1) / 2 )) "$@"
fuzz csv_fuzzer corpus-csv csv.dict $(( (seconds + 3) / 4 )) "$@"
fuzz landxml_fuzzer corpus-landxml landxml.dict $(( (seconds + 3) / 4 )) "$@"
