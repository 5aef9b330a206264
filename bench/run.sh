#!/usr/bin/env bash
# Times the built program on generated routes of 1,000, 10,000 and 99,000 stations.
# For each: wall time, peak resident memory, the script's size, the time of
# copying that script on the same disk (the floor that writing it costs) and
# the ratio of the two. Then lsection-table landxml on a long alignment over a
# large terrain, the Google Benchmarks of the conversions and of a whole run,
# and the preview of the whole 99,000-station script (198 sheets) in
# each format: wall time, peak resident memory, output size and the ratio to the
# lsection run that wrote the script. The last lines are the ratio of the
# 99,000-station route to the copy, then the preview's ratios.
# Run from the project root after the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/lsection-bench.XXXXXX")
trap 'cd / && rm -rf "$work"' EXIT

printf '%-9s %9s %10s %12s %9s %7s\n' stations wall_s peak_MB script_MB cp_s ratio
ratio=""
cd "$work"
for n in 1000 10000 99000; do
  "$build/make_route" "$n" 1 > "route$n.dat"
  printf 'route%s.dat\nroute%s\n' "$n" "$n" > "answers$n.txt"
  best=""
  for attempt in 1 2 3; do
    # The wall time to the nanosecond from the clock around the run, the
    # program started as the copy below starts cp: directly, its answers
    # read from a file, its script a new file (as the copy is).
    rm -f "route$n.scr"
    start=$(date +%s.%N)
    "$build/lsection" < "answers$n.txt" > /dev/null 2>&1
    end=$(date +%s.%N)
    wall=$(awk "BEGIN{printf \"%.3f\", $end - $start}")
    if [ -z "$best" ] || awk "BEGIN{exit !($wall < $best)}"; then best=$wall; fi
  done
  # The peak memory from time(1), in a run of its own.
  /usr/bin/time -f '%M' -o time.txt "$build/lsection" < "answers$n.txt" > /dev/null 2>&1
  read -r bestkb < time.txt
  size=$(stat -c %s "$work/route$n.scr")
  cpbest=""
  for attempt in 1 2 3; do
    start=$(date +%s.%N)
    cp "$work/route$n.scr" "$work/copy.scr"
    end=$(date +%s.%N)
    rm -f "$work/copy.scr"
    t=$(awk "BEGIN{print $end - $start}")
    if [ -z "$cpbest" ] || awk "BEGIN{exit !($t < $cpbest)}"; then cpbest=$t; fi
  done
  ratio=$(awk "BEGIN{printf \"%.1f\", $best / $cpbest}")
  lsectionbest=$best
  printf '%-9s %9s %10.1f %12.1f %9.3f %7s\n' "$n" "$best" "$(awk "BEGIN{print $bestkb/1024}")" \
    "$(awk "BEGIN{print $size/1048576}")" "$cpbest" "$ratio"
done

# lsection-table landxml: a 10 km alignment at 1 m intervals, every station kept
# (--spacing 0), against a terrain
# of 200,000 triangles (build/make_landxml writes it); the best of three.
"$build/make_landxml" 10000 200000 > route.xml
best=""
for attempt in 1 2 3; do
  rm -f landxml.dat
  start=$(date +%s.%N)
  "$build/lsection-table" landxml --interval 1 --spacing 0 "$root/examples/road.dat" route.xml landxml.dat > /dev/null
  end=$(date +%s.%N)
  wall=$(awk "BEGIN{printf \"%.3f\", $end - $start}")
  if [ -z "$best" ] || awk "BEGIN{exit !($wall < $best)}"; then best=$wall; fi
done
printf 'landxml: 10 km at 1 m over 200,000 faces (%.1f MB): %s s, %s stations (the aim: under 2 s)\n' \
  "$(awk "BEGIN{print $(stat -c %s route.xml)/1048576}")" "$best" "$(($(wc -l < landxml.dat) - 22))"

for bench in conversions_bench whole_run_bench; do
  if [ -x "$build/$bench" ]; then
    "$build/$bench" --benchmark_min_time=0.2
  fi
done

# The preview of the whole script, the sheet check included: the best of three
# wall times for SVG and PDF, one run for DXF and PNG (198 pictures), the peak
# memory the largest of the runs.
echo
echo "lsection-preview of the 99000-station script, 198 sheets"
printf '%-7s %9s %10s %12s %7s\n' format wall_s peak_MB output_MB ratio
ratios=""
for format in svg pdf dxf png; do
  attempts=1
  case $format in svg | pdf) attempts=3 ;; esac
  best=""
  peak=0
  mkdir -p "$work/preview"
  for attempt in $(seq "$attempts"); do
    rm -rf "$work/preview"/*
    start=$(date +%s.%N)
    /usr/bin/time -f '%M' -o time.txt "$build/lsection-preview" route99000.scr \
      "$work/preview/route.$format" > /dev/null 2>&1
    end=$(date +%s.%N)
    wall=$(awk "BEGIN{printf \"%.3f\", $end - $start}")
    if [ -z "$best" ] || awk "BEGIN{exit !($wall < $best)}"; then best=$wall; fi
    read -r kb < time.txt
    if [ "$kb" -gt "$peak" ]; then peak=$kb; fi
  done
  size=$(cat "$work/preview"/* | wc -c)
  times=$(awk "BEGIN{printf \"%.1f\", $best / $lsectionbest}")
  printf '%-7s %9s %10.1f %12.1f %7s\n' "$format" "$best" "$(awk "BEGIN{print $peak/1024}")" \
    "$(awk "BEGIN{print $size/1048576}")" "$times"
  ratios="$ratios$format: $times times the lsection run\n"
done
rm -rf "$work/preview"
echo "99000 stations: $ratio times the copy of the script"
printf "$ratios"
