#!/usr/bin/env bash
# Sets up the machine, builds the game optimised and starts it. Extra arguments go to scrubin.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target scrubin
exec ./build/release/app/scrubin "$@"
