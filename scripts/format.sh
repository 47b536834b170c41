#!/usr/bin/env bash
# Lays out the C++ sources as .clang-format says (clang-format from Debian, installed by setup.sh).
#   format.sh [PATH...]           rewrites the files (every tracked .cpp and .h when none is named)
#   format.sh --check [PATH...]   lists each file not in the layout and fails if there is one
#   format.sh --report [PATH...]  says how many files and lines a rewrite would change; never fails
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh format

mode=write
case "${1:-}" in
  --check) mode=check; shift ;;
  --report) mode=report; shift ;;
  -h|--help) sed -n '2,5p' "$0"; exit 0 ;;
esac

files=()
if [ $# -gt 0 ]; then
  files=("$@")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # The layer check's fixture spells includes oddly on purpose.
  mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!:tests/layers/fixture/*')
else
  mapfile -t files < <(find app bench core effects engine game hud input menus services surgery tests tools \
    \( -name '*.cpp' -o -name '*.h' \) -not -path 'tests/layers/fixture/*' | sort)
fi

if [ "$mode" = write ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 clang-format -i --style=file
  exit 0
fi

off=0
lines=0
for f in "${files[@]}"; do
  changed=$(clang-format --style=file "$f" | diff "$f" - | grep -c '^[<>]' || true)
  if [ "$changed" -gt 0 ]; then
    off=$((off + 1))
    lines=$((lines + changed))
    [ "$mode" = check ] && echo "$f: not in the .clang-format layout (run scripts/format.sh $f)"
  fi
done
echo "format: $off of ${#files[@]} files off the .clang-format layout ($lines diff lines)"
if [ "$mode" = check ] && [ "$off" -gt 0 ]; then
  exit 1
fi
exit 0
