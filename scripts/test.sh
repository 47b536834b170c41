#!/usr/bin/env bash
# Sets up the machine, builds everything with AddressSanitizer and UBSan and runs the whole test suite.
# The benchmarks are built (not run) in an optimised build so that they keep compiling, and the
# fuzz targets get a short libFuzzer run each from their seed corpus (clang is installed for it).
# Last, the web build and its check in headless Chromium (scripts/web.sh check): its first run
# builds the browser's libraries from Debian's sources into /var/cache/scrubin-web, kept between runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
# Every resource file stays in its one canonical form (tools/levelfmt writes it).
build/asan/tools/levelfmt --check
# The C++ sources keep the .clang-format layout (scripts/format.sh rewrites them).
bash scripts/format.sh --check
ctest --preset asan -j "$jobs"
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs"
bash scripts/fuzz.sh
bash scripts/web.sh check
