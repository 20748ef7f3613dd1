#!/usr/bin/env bash
# Fuzzes every target for a bounded time: bash fuzz/run.sh [SECONDS_EACH] [TARGET...]
# Builds the "fuzz" preset (clang, libFuzzer, address + undefined-behaviour sanitizers) first.
# The growing corpus lives in build/fuzz/work/<target>; what breaks a target is written to
# build/fuzz/artifacts/<target>/ — copy it into fuzz/regressions/<target>/ once fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(data_file ad_settings gltf round_trip_time replay)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
status=0
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/work/$t" "build/fuzz/artifacts/$t"
  echo "== fuzz_$t for ${seconds}s"
  if ! build/fuzz/bin/"fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/artifacts/$t/" "build/fuzz/work/$t" "fuzz/corpus/$t" "fuzz/regressions/$t" \
      2>"build/fuzz/$t.log"; then
    echo "fuzz_$t found a fault: see build/fuzz/$t.log and build/fuzz/artifacts/$t/"
    status=1
  fi
  grep -E "^stat::number_of_executed_units|^Done" "build/fuzz/$t.log" || true
done
exit $status
