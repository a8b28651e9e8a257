#!/usr/bin/env bash
# The real program on a real X server (Xvfb, no window manager): the start dialog comes up,
# "Make stickers" opens the main window at the template step, picking a template replaces the
# document, and File > Exit ends the program cleanly. Catches what the offscreen widget tests cannot: start-up on xcb, window mapping,
# keyboard focus. Usage: xserver_flow.sh KOLAJU [SCREENSHOT-FOLDER]
set -euo pipefail

if [ "${1:-}" = --inner ]; then
  bin=$2; shots=$3
  shot() { [ -z "$shots" ] || import -window root "$shots/$1.png"; }
  wait_window() {  # name pattern → window id, or fail after 60 s
    local ids
    ids=$(timeout 60 xdotool search --sync --onlyvisible --name "$1") || {
      echo "no window named '$1' appeared" >&2; return 1; }
    echo "${ids%%$'\n'*}"
  }
  "$bin" &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT

  start=$(wait_window '^Kolaju$')
  sleep 1
  shot 1-start
  # The first button (stickers) sits in the top left sixth of the dialog, whatever the font.
  eval "$(xdotool getwindowgeometry --shell "$start")"
  xdotool mousemove --window "$start" $((WIDTH / 5)) $((HEIGHT / 5)) click 1

  # The template step of the new document.
  main=$(wait_window '^Orvo Printer Utility')
  sleep 2
  shot 2-templates
  xdotool mousemove --window "$main" 104 157 click 1     # the first seal template
  # Picking it replaces the document: the title names it with the zoom.
  wait_window 'Untitled \[ *[0-9]+%\]$' >/dev/null
  sleep 1
  shot 3-template
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers alt+f
  sleep 0.5
  xdotool key --clearmodifiers x
  for _ in $(seq 60); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.5
  done
  if kill -0 $pid 2>/dev/null; then
    shot 4-still-running
    echo "kolaju did not end after Exit" >&2
    exit 1
  fi
  trap - EXIT
  wait $pid
  exit $?
fi

bin=$(realpath "$1")
shots=${2:+$(realpath "$2")}
for tool in xvfb-run xdotool import; do
  command -v $tool >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
       XDG_DATA_HOME=$home/.data XDG_RUNTIME_DIR=$home/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# A machine that cannot start an X server at all is not a fault of the program.
xvfb-run -a -s "-screen 0 1280x1024x24" xdotool getdisplaygeometry >/dev/null 2>&1 \
  || { echo "no X server can start here: skipped"; exit 77; }
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inner "$bin" "$shots"
