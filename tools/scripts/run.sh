#!/usr/bin/env bash
# Builds the program and starts it under Wine with the demo profile: its own Wine prefix, the
# settings seeded with the sample files of examples/ on first start. Without a display it
# starts a virtual one, saves a screenshot and closes the program again.
# Usage: run.sh [--screenshot FILE] [ARGUMENTS FOR THE PROGRAM...]
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)

shot="$root/quilvesp-screenshot.png"
if [ "${1:-}" = "--screenshot" ]; then shot=$(realpath -m "$2"); shift 2; fi

bash tools/scripts/install-deps.sh
cmake -S . -B build/win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build/win32 quilvesp qvtool >/dev/null

export WINEPREFIX="${QV_DEMO_PREFIX:-${XDG_DATA_HOME:-$HOME/.local/share}/quilvesp/demo-prefix}"
# No Mono or Gecko installers, and no menu entries, .desktop files or icons in your home for the
# shortcuts the program makes.
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" LC_ALL=ru_RU.UTF-8

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
headless=0
if [ -z "${DISPLAY:-}" ]; then
  headless=1
  for n in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    break
  done
fi

wineserver -p >/dev/null 2>&1 || true
demo="$WINEPREFIX/drive_c/quilvesp-demo"
if [ ! -d "$demo" ]; then
  echo "Preparing the demo profile in $WINEPREFIX ..." >&2
  wineboot -i >/dev/null 2>&1 || true
  # A new prefix links Desktop, Documents, Music, Pictures, Videos and Downloads to your home
  # folder: each becomes a real folder inside the prefix, so the demo's shortcuts stay there.
  for link in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
  done
  mkdir -p "$demo"
  cp examples/*.txt "$demo/"
  cp -r languages "$demo/languages"
  [ -d build/win32/skins ] && cp build/win32/skins/*.qvs "$demo/" 2>/dev/null || true
  key='HKCU\Software\Vornell\Q!v\3.x'
  reg() { wine reg add "$key" /f "$@" >/dev/null; }
  reg /v DatesFile001 /t REG_SZ /d 'C:\quilvesp-demo\dates.txt'
  # The second dates file is UTF-8 with LF ends, as editors save new files now.
  reg /v DatesFile002 /t REG_SZ /d 'C:\quilvesp-demo\birthdays-utf8.txt'
  reg /v EventsFile001 /t REG_SZ /d 'C:\quilvesp-demo\events.txt'
  reg /v RunsFile001 /t REG_SZ /d 'C:\quilvesp-demo\aphorisms.txt'
  reg /v Languages /t REG_SZ /d 'C:\quilvesp-demo\languages'
  reg /v AutoList /t REG_BINARY /d 01000000
  reg /v Gradient /t REG_BINARY /d 01000000
  reg /v WindowPosX /t REG_BINARY /d 64000000
  reg /v WindowPosY /t REG_BINARY /d 64000000
fi

# The skins' faces (Arial, Tahoma) as free fonts of nearly the same metrics (Windows has the
# faces). Set at every start: a prefix that Wine updates on its first start may lose them.
while IFS='=' read -r face font; do
  case "$face" in ''|'#'*) continue ;; esac
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d "$font" /f >/dev/null 2>&1 || true
done < tools/scripts/wine-fonts.txt

if [ "$headless" = 0 ]; then
  exec wine build/win32/app/quilvesp.exe "$@"
fi

wine build/win32/app/quilvesp.exe "$@" >/dev/null 2>&1 &
program=$!
for _ in $(seq 60); do
  wine build/win32/tools/qvtool.exe query 0 >/dev/null 2>&1 && break
  sleep 0.5
done
sleep 3  # let the ticker and the panes move
import -window root "$shot"
wine build/win32/tools/qvtool.exe query 1 >/dev/null 2>&1 || true
wait "$program" || true  # the program only: the virtual display is a child of this shell too
wineserver -k >/dev/null 2>&1 || true
echo "No display: the program ran on a virtual one; its screenshot is $shot"
