#!/usr/bin/env bash
# Plays every walkthrough headless (its shots left out) from its saved progress and prints how
# long the play took on the level's clock beside the clock it starts with, and the clock the
# house rule asks for: twice the play plus the 80 s three-star band, rounded up to 5 s.
#   bash tools/walkthrough_times.sh [path/to/scrubin]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/asan/app/scrubin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-28s %6s %6s %6s\n' level play clock rule
for script in "$root"/tools/walkthroughs/*.script; do
  base=$(basename "$script" .script)
  prefs="$work/$base"
  mkdir -p "$prefs"
  [[ -f "${script%.script}.prefs.json" ]] && cp "${script%.script}.prefs.json" "$prefs/prefs.json"
  grep -v '^shot' "$script" > "$work/play.script"
  stopped=$(cd "$root" && "$game" --headless --prefs "$prefs" --script "$work/play.script" 2>&1 \
            | sed -n 's/.*Clock stopped at *\([0-9]*\):\([0-9]*\).*/\1 \2/p' | tail -1)
  start=$(grep -o '"type": "Timer", "timeLeft": [0-9]*' "$root/resources/Levels/$base.json" \
          | grep -o '[0-9]*$' | head -1)
  if [[ -z "$stopped" || -z "$start" ]]; then
    printf '%-28s %6s\n' "$base" "?"
    continue
  fi
  read -r m s <<< "$stopped"
  play=$(( start - (10#$m * 60 + 10#$s) ))
  rule=$(( (2 * play + 80 + 4) / 5 * 5 ))
  printf '%-28s %5ss %5ss %5ss\n' "$base" "$play" "$start" "$rule"
done
