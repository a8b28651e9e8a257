#!/usr/bin/env bash
# The real program on a real X server (Xvfb, no window manager): the start dialog comes up,
# "Import the printer's data" starts the capture program, which reads the emulated printer's
# picture and saves it into the photo folder; "Make stickers" opens the main window at the
# template step, picking a template replaces the document, Tools > Import Video Frame saves a
# second picture, and File > Exit ends the program cleanly. Catches what the offscreen widget
# tests cannot: start-up on xcb, window mapping, keyboard focus, the companion programs started
# by the real program. Usage: xserver_flow.sh KOLAJU [SCREENSHOT-FOLDER]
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
  wait_file() {  # path → true once it exists (60 s at most)
    for _ in $(seq 120); do [ -s "$1" ] && return 0; sleep 0.5; done
    echo "$1 was not written" >&2; return 1
  }
  # The capture program comes up, reads the printer's picture by itself, and saves it with the
  # name it proposes (Save has the focus once the picture is there); then it is closed.
  capture_and_save() {  # screenshot prefix, expected file
    local cap dialog
    cap=$(wait_window '^QPXCap - Import the printer')
    sleep 3
    shot "$1-capture"
    xdotool windowfocus --sync "$cap"
    xdotool key --clearmodifiers alt+s
    dialog=$(wait_window '^Save the imported picture')
    sleep 1
    shot "$1-save"
    xdotool windowfocus --sync "$dialog"
    xdotool key --clearmodifiers Return
    wait_file "$2"
    sleep 0.5
    shot "$1-saved"
    xdotool windowfocus --sync "$cap"
    xdotool key --clearmodifiers Escape
  }
  photos=$HOME/Pictures
  today=QPX$(date +%y%m%d)

  "$bin" &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT

  start=$(wait_window '^Kolaju$')
  sleep 1
  shot 1-start
  # "Import the printer's data": the eighth button in the focus order.
  xdotool windowfocus --sync "$start"
  for _ in $(seq 7); do xdotool key --clearmodifiers Tab; done
  xdotool key --clearmodifiers Return
  capture_and_save 1a "$photos/$today.bmp"

  # "Change the printer's frame data": the frame program reaches the printer at its start and
  # at Refresh (an error box would be a window named "QPXFrame" while it runs).
  start=$(wait_window '^Kolaju$')
  sleep 1
  xdotool windowfocus --sync "$start"
  for _ in $(seq 8); do xdotool key --clearmodifiers Tab; done
  xdotool key --clearmodifiers Return
  frames=$(wait_window '^QPXFrame - .*frames')
  for step in start refresh; do
    sleep 5
    shot "1b-frames-$step"
    if xdotool search --onlyvisible --name '^Kolaju$' >/dev/null 2>&1; then
      echo "the frame program reported an error at its $step" >&2; exit 1
    fi
    xdotool windowfocus --sync "$frames"
    [ $step = start ] && xdotool key --clearmodifiers alt+r
  done
  xdotool key --clearmodifiers alt+x

  # The start dialog again, once the tools have ended.
  start=$(wait_window '^Kolaju$')
  sleep 1
  # The first button (stickers) sits in the top left sixth of the dialog, whatever the font.
  eval "$(xdotool getwindowgeometry --shell "$start")"
  xdotool mousemove --window "$start" $((WIDTH / 5)) $((HEIGHT / 5)) click 1

  # The template step of the new document: the main window bears the start dialog's name too,
  # so wait for the dialog to go first.
  for _ in $(seq 120); do xdotool search --onlyvisible --name '^Kolaju$' | grep -qx "$start" || break; sleep 0.5; done
  main=$(wait_window '^Kolaju')
  sleep 2
  shot 2-templates
  xdotool mousemove --window "$main" 104 157 click 1     # the first seal template
  # Picking it replaces the document: the title names it with the zoom.
  wait_window 'Untitled \[ *[0-9]+%\]$' >/dev/null
  sleep 1
  shot 3-template
  # Tools > Import Video Frame: the capture program again, saving beside the first picture.
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers alt+t
  sleep 0.5
  xdotool key --clearmodifiers i
  capture_and_save 3a "$photos/$today-2.bmp"
  main=$(wait_window 'Untitled \[ *[0-9]+%\]$')
  sleep 1
  xdotool windowfocus --sync "$main"
  # File > Exit, opened with the mouse: at the picture step Alt+F also names the image folder.
  xdotool mousemove --window "$main" 18 8 click 1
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
mkdir "$home/Pictures"
# An emulated printer of its own with a picture memorised, on the build tree's settings.
bindir=$(dirname "$bin")
"$bindir/qpxsim" --printer "$home/printer" create >/dev/null
"$bindir/qpxsim" --printer "$home/printer" memorise-test-card
sed "s|^\"Device\"=.*|\"Device\"=\"sim:$home/printer\"|" "$bindir/../etc/kolaju/machine.reg" > "$home/machine.reg"
export KOLAJU_MACHINE_REG=$home/machine.reg
unset QT_QPA_PLATFORM
# A machine that cannot start an X server at all is not a fault of the program.
xvfb-run -a -s "-screen 0 1280x1024x24" xdotool getdisplaygeometry >/dev/null 2>&1 \
  || { echo "no X server can start here: skipped"; exit 77; }
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inner "$bin" "$shots"
