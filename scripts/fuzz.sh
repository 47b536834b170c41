#!/usr/bin/env bash
# The fuzz targets (tests/fuzz) built with clang's libFuzzer under ASan and UBSan.
#   bash scripts/fuzz.sh                 installs clang if missing, builds, runs each target briefly
#                                        over its seed corpus (the CI smoke run, through CTest)
#   bash scripts/fuzz.sh long SECONDS    builds, then runs each target with two workers for SECONDS
#                                        each; logs and new inputs go to build/fuzz/long/<target>/
# Crashes are written as build/fuzz/long/<target>/crash-*; add a fixed one to the target's corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

targets=(prefs template script recipe)
if [ "${1:-smoke}" = smoke ]; then
  ctest --preset fuzz
  exit 0
fi

[ "${1}" = long ] || { echo "usage: $0 [smoke | long SECONDS]" >&2; exit 2; }
seconds=${2:-900}
for t in "${targets[@]}"; do
  out=build/fuzz/long/$t
  mkdir -p "$out/found"
  dict=tests/fuzz/json.dict
  [ "$t" = script ] && dict=tests/fuzz/script.dict
  rm -f "$out"/fuzz-*.log
  # Two workers share the found inputs; the seeds stay as they are. cpu.txt: the CPU time used
  # (`times`, second line: the workers').
  (cd "$out" && ../../tests/fuzz/fuzz_"$t" -jobs=2 -workers=2 -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=3072 -print_final_stats=1 -dict="../../../../$dict" found "../../../../tests/fuzz/corpus/$t" \
      >run.log 2>&1 || echo "exit status $?" >>run.log; times >cpu.txt) &
done
wait
for t in "${targets[@]}"; do
  echo "== $t"; grep -h -E "^(stat::|#[0-9]+.*DONE)" build/fuzz/long/$t/fuzz-*.log | tail -8 || true
  echo "cpu: $(tail -1 build/fuzz/long/$t/cpu.txt)"
  ls build/fuzz/long/$t/ | grep -E "^(crash|leak|timeout|oom)-" || echo "no crash"
done
