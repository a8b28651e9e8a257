#!/usr/bin/env bash
# The real program on a real X server (Xvfb, no window manager): the start dialog comes up,
# "Import the printer's data" starts the capture program, which reads the emulated printer's
# picture and saves it into the photo folder; "Make stickers" opens the main window at the
# template step, picking a template replaces the document, Tools > Import Video Frame saves a
# second picture, and File > Exit ends the program cleanly. Catches what the offscreen widget
# tests cannot: start-up on xcb, window mapping, keyboard focus, the companion programs started
# by the real program. Then, on a divided print opened from the command line: a sample photo
# dragged from the thumbnails onto the third place goes there (the current place stays empty),
# the photo dragged inside its place moves, the wheel zooms it, and undo and redo take both back
# and forth; on the name stickers a typed name is white on the band's blue and sits where the
# empty place's caption sat. Each is checked on the screen's pixels.
# Usage: xserver_flow.sh KOLAJU [SCREENSHOT-FOLDER]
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
  templates=$(dirname "$bin")/../share/kolaju/Template/en
  snap() { import -window root "$work/$1.png"; [ -z "$shots" ] || cp "$work/$1.png" "$shots/$1.png"; }
  # The program may be slow (a sanitized build on a busy machine): rather than waiting fixed
  # times, shots are taken until the screen has settled or until a region has changed.
  settled() {  # name: two shots 1.5 s apart alike (90 s at most)
    import -window root "$work/.prev.png"
    for _ in $(seq 60); do
      sleep 1.5
      snap "$1"
      [ "$(compare -metric AE "$work/.prev.png" "$work/$1.png" null: 2>&1)" = 0 ] && return 0
      cp "$work/$1.png" "$work/.prev.png"
    done
  }
  sig() { convert "$work/$1.png" -crop "$2" +repage -format "%#" info:; }
  changed() {  # name region earlier-shot: the region differs from the earlier shot's, then holds
    local before now last=""
    before=$(sig "$3" "$2")
    for _ in $(seq 60); do
      snap "$1"
      [ "$(sig "$1" "$2")" != "$before" ] && break
      sleep 0.5
    done
    for _ in $(seq 30); do
      sleep 1
      snap "$1"
      now=$(sig "$1" "$2")
      [ "$now" = "$last" ] && break
      last=$now
    done
  }

  work=$(mktemp -d)

  # The sheet's page on the screen (the white paper in the grey around it, right of the control
  # pane) as "X Y W H"; sheet units map onto it linearly.
  page_rect() {  # screenshot window-id
    local X Y WIDTH HEIGHT left
    eval "$(xdotool getwindowgeometry --shell "$2" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    # The view's grey starts right of the control pane, whose width follows the fonts: walk left
    # along a row above the page from the view's middle to the first pixel that is not grey.
    left=$(convert "$work/$1.png" -crop "$((WIDTH * 3 / 4))x1+$X+$((Y + 90))" +repage -depth 8 txt:- |
      awk -F'[,: ()]+' 'NR > 1 { grey[$1] = $3 >= 150 && $3 <= 170 && $4 >= 150 && $4 <= 170 &&
        $5 >= 150 && $5 <= 170; n = $1 } END { while (n > 0 && grey[n]) n--; if (n > 0) print n + 1 }')
    [ -n "$left" ] || { echo "no view found in $1" >&2; return 1; }
    left=$((X + left + 4))
    convert "$work/$1.png" -crop $((X + WIDTH - left - 12))x$((HEIGHT - 230))+$left+$((Y + 80)) +repage \
      -fuzz 4% -trim -format "%X %Y %w %h" info: | tr -d '+' |
      awk -v x=$left -v y=$((Y + 80)) '{ print $1 + x, $2 + y, $3, $4 }'
  }
  # A rectangle of sheet units (left top right bottom, of a 1376 x 1024 sheet) on the screen,
  # shrunk by a margin of screen pixels: "W H X Y" for convert's -crop.
  on_screen() {  # page-rect margin left top right bottom
    echo "$1" | awk -v m="$2" -v l="$3" -v t="$4" -v r="$5" -v b="$6" '{
      x0 = $1 + l * $3 / 1376 + m; y0 = $2 + t * $4 / 1024 + m
      x1 = $1 + (r + 1) * $3 / 1376 - m; y1 = $2 + (b + 1) * $4 / 1024 - m
      printf "%dx%d+%d+%d\n", x1 - x0, y1 - y0, x0, y0 }'
  }
  centre_of() { echo "$1" | awk -F'[x+]' '{ printf "%d %d\n", $3 + $1 / 2, $4 + $2 / 2 }'; }
  # The mean of a region (0..255): all channels, or "r g b".
  mean() { convert "$work/$1.png" -crop "$2" +repage -format "%[fx:int(255*mean)]" info:; }
  rgb() { convert "$work/$1.png" -crop "$2" +repage -format "%[fx:int(255*mean.r)] %[fx:int(255*mean.g)] %[fx:int(255*mean.b)]" info:; }
  # The box of the white pixels of a region: "W H X Y" (relative to the region).
  white_box() {
    convert "$work/$1.png" -crop "$2" +repage -fuzz 12% -fill black +opaque white -trim -format "%w %h %X %Y" info: | tr -d '+'
  }
  check() {  # description, awk condition on $1.. of the given values
    local what=$1 cond=$2; shift 2
    echo "$*" | awk "{ exit !($cond) }" || { echo "FAIL: $what ($*)" >&2; exit 1; }
    echo "ok: $what ($*)"
  }

  # A divided print of six places, opened from the command line: its first place is current.
  sheet_editing() {
    "$bin" "$templates/divided/Six.KJU" &
    pid=$!
    trap 'kill $pid 2>/dev/null || true' EXIT
    local main page A C left before after x y
    # A template opened from the command line stays untitled.
    main=$(wait_window 'Untitled \[ *[0-9]+%\]$')
    settled 5-six  # the sample thumbnails made
    page=$(page_rect 5-six "$main")
    A=$(on_screen "$page" 6 8 8 453 505)
    C=$(on_screen "$page" 6 923 8 1367 505)
    # The first photo of the sample thumbnails in the control pane, dragged onto place C.
    eval "$(xdotool getwindowgeometry --shell "$main" | grep -E '^(X|Y)=')"
    read -r x y < <(centre_of "$C")
    xdotool mousemove $((X + 110)) $((Y + 190)) mousedown 1
    sleep 0.5
    for step in 1 2 3 4 5 6 7 8 9 10; do
      xdotool mousemove $((X + 110 + (x - X - 110) * step / 10)) $((Y + 190 + (y - Y - 190) * step / 10)); sleep 0.2
    done
    sleep 0.5
    xdotool mouseup 1
    changed 6-dropped "$C" 5-six
    # Before, C was the blue of an empty place; now its colours have changed.
    check "the photo went into the place it was dropped on" \
      '($1 - $4) ^ 2 + ($2 - $5) ^ 2 + ($3 - $6) ^ 2 > 900' "$(rgb 5-six "$C") $(rgb 6-dropped "$C")"
    check "the current place stays empty (blue)" '$3 > $1 + 60' "$(rgb 6-dropped "$A")"
    # Dragged 60 pixels right inside its place: its left edge shows the paper.
    left=$(echo "$C" | awk -F'[x+]' '{ printf "%dx%d+%d+%d", 12, $2, $3, $4 }')
    before=$(mean 6-dropped "$left")
    xdotool mousemove "$x" "$y" mousedown 1
    for step in 1 2 3 4 5 6; do xdotool mousemove $((x + step * 10)) "$y"; sleep 0.2; done
    xdotool mouseup 1
    changed 7-moved "$left" 6-dropped
    after=$(mean 7-moved "$left")
    check "the dragged photo moved right, leaving paper at its left" '$2 > 240 && $2 > $1 + 10' "$before $after"
    # Two wheel notches down make it smaller: more paper in the place.
    before=$(mean 7-moved "$C")
    xdotool mousemove "$x" "$y" click --repeat 2 --delay 150 5  # one zoom: one undo step
    changed 8-zoomed "$C" 7-moved
    after=$(mean 8-zoomed "$C")
    check "the wheel made the photo smaller" '$2 > $1 + 5' "$before $after"
    # Undo takes the zoom back, then the move; redo brings both again.
    xdotool key --clearmodifiers ctrl+z
    changed 9-undone "$C" 8-zoomed
    check "undo takes the zoom back" '($2 - $1) * ($2 - $1) <= 4' "$before $(mean 9-undone "$C")"
    xdotool key --clearmodifiers ctrl+z
    changed 10-undone "$left" 9-undone
    check "a second undo takes the move back" '$1 < 235' "$(mean 10-undone "$left")"
    xdotool key --clearmodifiers ctrl+y
    changed 11-moved-again "$left" 10-undone
    xdotool key --clearmodifiers ctrl+shift+z
    changed 11-redone "$C" 11-moved-again
    check "redo brings the move and the zoom again" '($2 - $1) * ($2 - $1) <= 4' "$after $(mean 11-redone "$C")"
    kill $pid
    wait $pid 2>/dev/null || true
    trap - EXIT
  }

  # Name stickers: the empty name place is a blue band with its caption in white; a typed
  # name is white on that band, where the caption was.
  name_look() {
    "$bin" "$templates/seal/Name.KJU" &
    pid=$!
    trap 'kill $pid 2>/dev/null || true' EXIT
    local main page band x y empty typed
    main=$(wait_window 'Untitled \[ *[0-9]+%\]$')
    settled 12-name-empty
    page=$(page_rect 12-name-empty "$main")
    band=$(on_screen "$page" 2 16 271 336 335)
    empty=$(white_box 12-name-empty "$band")
    read -r x y < <(centre_of "$band")
    xdotool mousemove "$x" "$y" click 1
    sleep 1
    # The text panel is shown now, with the keyboard in its input field.
    xdotool type --delay 60 "Maximilian"
    changed 13-name-typed "$band" 12-name-empty
    sleep 2  # the typing is filed as an undo step after its pause
    typed=$(white_box 13-name-typed "$band")
    check "the band stays blue under the name" '$3 > $1 + 60' "$(rgb 13-name-typed "$band")"
    # Same middle height as the caption (within 4 pixels), a height of the same order.
    check "the name sits where the caption sat" \
      '($4 + $2 / 2 - $8 - $6 / 2) ^ 2 <= 16 && $6 >= $2 / 2 && $6 <= $2 * 2' "$empty $typed"
    xdotool key --clearmodifiers ctrl+z
    changed 14-name-undone "$band" 13-name-typed
    check "undo brings the caption back" '$1 == $5 && $2 == $6' "$empty $(white_box 14-name-undone "$band")"
    kill $pid
    wait $pid 2>/dev/null || true
    trap - EXIT
  }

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
  wait $pid || exit $?
  sheet_editing
  name_look
  exit 0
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
