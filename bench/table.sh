#!/usr/bin/env bash
# The frame, CPU and memory table of the game in one command, each figure beside its floor or
# goal from the same run: every operation's frames (bench_operations), then the game in a real
# window under Xvfb and on the off-screen driver (bench_window), then each real level template's
# load against parsing its JSON (bench_menus).
# Run from the repository root after a `bench` build:  bash bench/table.sh [walkthrough filter]
set -euo pipefail
dir=build/bench/bench
"$dir/bench_operations" "${1:-}" 2>/dev/null
"$dir/bench_window" --benchmark_counters_tabular=true 2>/dev/null
"$dir/bench_menus" --benchmark_filter=RealLevel --benchmark_counters_tabular=true 2>/dev/null
