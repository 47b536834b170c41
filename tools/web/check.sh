#!/usr/bin/env bash
# The browser check of the web build (called by scripts/web.sh check): the desktop figures to set
# beside the web ones, then tools/web/check.mjs in headless Chromium. Screens go to build/web-check/.
#   bash tools/web/check.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/web}
out=build/web-check
mkdir -p "$out"
(cd tools/web && npm ci --no-audit --no-fund --silent)  # puppeteer-core only: it downloads no browser
# The desktop side, from the optimised build: time to the first main-menu frame in a window (Xvfb)
# and a level 1 frame drawn at 1280x720.
desktop=$out/desktop.json
echo '{}' >"$desktop"
if [ "${SCRUBIN_WEB_DESKTOP:-1}" = 1 ]; then
  bash scripts/setup.sh >/dev/null
  cmake --preset bench >/dev/null
  cmake --build --preset bench -j "${SCRUBIN_JOBS:-$(nproc)}" --target scrubin bench_window bench_level1 >/dev/null
  menu=$(build/bench/bench/bench_window --benchmark_filter='BM_GameInAWindow/X11OpenGL' --benchmark_format=json 2>/dev/null |
    python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b.get("first_menu_s", "null"))' || echo null)
  frame=$(build/bench/bench/bench_level1 --benchmark_filter='BM_Level1DragFrameDrawn1280x720$' --benchmark_format=json 2>/dev/null |
    python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["real_time"] / 1000.0)' || echo null)
  echo "{\"firstMenuS\": $menu, \"level1FrameMs\": $frame}" >"$desktop"
fi
exec node tools/web/check.mjs "$build" "$out" "$desktop"
