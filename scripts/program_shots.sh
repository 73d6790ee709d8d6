# shellcheck shell=bash
# shellcheck disable=SC2154 # server, address and out come from scripts/screenshots.sh
# The program itself, as a user starts and drives it: zmm in a real X window (Xvfb, no
# compositing manager) over a server with the demo tenant, signed in by typing into its dialog
# as a fresh user (no stored key or settings), then driven by xdotool. Sourced by
# scripts/screenshots.sh (which gives start_server, $out and $address); alone with
# `scripts/screenshots.sh --program`. Every wait is for a condition (a window, a picture that
# changed and then holds still) and bounded: a step that does not happen fails the run with the
# program's log.
#   program-signed-in.png          the home screen after the typed sign-in as anna
#   program-files.png              "Bestanden en mappen" from the desktop drawer, Campagnes ->
#                                  Voorjaar 2027
#   program-drawer.png             the Files drawer with a sub-panel open
#   program-delete-question.png    a file selected, Delete: the yes/no question
#   program-unknown-slideout.png   "Bewerken" on a file whose editor is not registered
#   program-error-popup.png        the error popup of a failed server call (the server is told
#                                  to fail the folder's file listing, and anna opens the folder)
#   program-content-viewer.png     a file's content viewer

# Bounds of the steps, in seconds.
program_window_timeout=${ZT_PROGRAM_WINDOW_TIMEOUT:-60}
program_step_timeout=${ZT_PROGRAM_STEP_TIMEOUT:-30}

program_tools() {
  for tool in Xvfb xdotool import compare; do
    command -v "$tool" >/dev/null ||
      DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        xvfb xdotool imagemagick >/dev/null
  done
}

# One run of zmm: its X server (as large as zmm's first window, so that the screen is the
# window and the dialogs over it), its home, its window.
p_size=1280x768
px() { DISPLAY=$p_display "$@"; }

program_stop() {
  kill "$p_zmm" "$server" "$p_xvfb" 2>/dev/null || true
  wait "$p_zmm" "$server" "$p_xvfb" 2>/dev/null || true
  rm -rf "$p_home"
}

program_fail() { # message
  echo "screenshots.sh: program shots: $1; the screen is in $out/program-failed.png; zmm's log:" >&2
  px import -window root "$out/program-failed.png" 2>/dev/null || true
  tail -n 30 "$p_home/zmm.log" >&2 || true
  program_stop
  exit 1
}

# The screen without the footer row, whose clock moves every second: for telling changes apart.
p_look() { # file
  px import -window root -crop 1280x718+0+0 +repage "$1" 2>/dev/null ||
    program_fail "cannot take a picture of the screen"
}

# Two pictures differ in more than 100 pixels: a text cursor's blink is no change.
p_differ() { # picture, picture
  local pixels
  pixels=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [ "${pixels%%.*}" -gt 100 ] 2>/dev/null
}

# Waits until the screen holds still: the same for three looks in a row over a second
# (animations, answers, images); fails after the step's bound.
p_wait_still() { # step, deadline
  local still=0
  p_look "$p_home/a.png"
  while [ "$still" -lt 2 ]; do
    sleep 0.5
    p_look "$p_home/b.png"
    if p_differ "$p_home/a.png" "$p_home/b.png"; then
      still=0
    else
      still=$((still + 1))
    fi
    [ "$SECONDS" -lt "$2" ] || program_fail "$1: the screen never held still"
    kill -0 "$p_zmm" 2>/dev/null || program_fail "$1: zmm ended"
    mv "$p_home/b.png" "$p_home/a.png"
  done
}

# Does something (the rest of the arguments) until the screen changes, then waits for it to
# hold still. A screen that held still before its content arrived may have taken the click in
# an empty place: the action is done again after a while without a change, within the bound.
p_act() { # step, command...
  local step=$1 deadline again
  shift
  deadline=$((SECONDS + program_step_timeout))
  p_look "$p_home/before.png"
  "$@"
  again=$((SECONDS + 8))
  while p_look "$p_home/now.png" && ! p_differ "$p_home/before.png" "$p_home/now.png"; do
    [ "$SECONDS" -lt "$deadline" ] || program_fail "$step: the screen did not change"
    kill -0 "$p_zmm" 2>/dev/null || program_fail "$step: zmm ended"
    if [ "$SECONDS" -ge "$again" ]; then
      "$@"
      again=$((SECONDS + 8))
    fi
    sleep 0.3
  done
  p_wait_still "$step" "$deadline"
}

# Waits until a part of the screen shows something (more than two colours: a text or an icon
# on its ground), where the next click goes: content that arrives late is not mistaken for the
# click's effect.
p_wait_content() { # step, width, height, x, y
  local deadline=$((SECONDS + program_step_timeout))
  until [ "$(px import -window root -crop "${2}x${3}+${4}+${5}" +repage -format %k info: 2>/dev/null ||
    echo 0)" -gt 2 ]; do
    [ "$SECONDS" -lt "$deadline" ] || program_fail "$1: nothing showed at ${4},${5}"
    kill -0 "$p_zmm" 2>/dev/null || program_fail "$1: zmm ended"
    sleep 0.3
  done
}

# A click at a point of zmm's window (its layout at 1280x768 with the demo tenant).
p_click() { # x, y
  px xdotool mousemove --window "$p_window" "$1" "$2" click 1
}

p_shot() { # file
  px import -window root "$out/$1.png" || program_fail "cannot write $out/$1.png"
  echo "$out/$1.png"
}

# Starts Xvfb, a server with the demo tenant and zmm as a fresh user; waits for its window.
program_start() {
  p_home=$(mktemp -d)
  # Xvfb picks a free display and writes its number: a display of another run on this machine
  # is never taken over.
  Xvfb -displayfd 3 -screen 0 "${p_size}x24" -nolisten tcp 3>"$p_home/display" >/dev/null 2>&1 &
  p_xvfb=$!
  local shown=$((SECONDS + program_window_timeout))
  until [ -s "$p_home/display" ]; do
    [ "$SECONDS" -lt "$shown" ] || program_fail "Xvfb gave no display within $program_window_timeout s"
    kill -0 "$p_xvfb" 2>/dev/null || program_fail "Xvfb ended before it gave a display"
    sleep 0.1
  done
  p_display=:$(head -n1 "$p_home/display")
  start_server --fixtures tests/server/fixtures/demo
  HOME=$p_home XDG_CONFIG_HOME=$p_home/config DISPLAY=$p_display QT_QPA_PLATFORM=xcb \
    build/debug/src/application/zmm --host "$address" >"$p_home/zmm.log" 2>&1 &
  p_zmm=$!
  p_window=""
  local deadline=$((SECONDS + program_window_timeout))
  until p_window=$(px xdotool search --onlyvisible --name "Zelmo Media Manager" 2>/dev/null |
    head -n1) && [ -n "$p_window" ]; do
    [ "$SECONDS" -lt "$deadline" ] || program_fail "no zmm window within $program_window_timeout s"
    kill -0 "$p_zmm" 2>/dev/null || program_fail "zmm ended before its window showed"
    sleep 0.2
  done
}

# Types the account into the sign-in dialog (its e-mail field has the focus) and waits for the
# signed-in home.
program_sign_in() { # e-mail, password
  p_wait_still "the sign-in dialog" $((SECONDS + program_step_timeout))
  # No window manager gives the window the keyboard: the dialog inside it types only once the
  # window is active.
  px xdotool windowactivate --sync "$p_window" 2>/dev/null || true
  px xdotool type --delay 20 "$1"
  px xdotool key Tab
  px xdotool type --delay 20 "$2"
  p_act "the sign-in" px xdotool key Return
}

# From the home: the desktop drawer's "Bestanden en mappen" (after anna's "Statistieken" and
# "Chatroom"), then Campagnes -> Voorjaar 2027.
program_open_voorjaar() {
  # The home shows before the user's record: the menu button comes with the user's name.
  p_wait_content "the user's name in the title bar" 60 12 1030 14
  p_act "the desktop drawer" p_click 27 27
  p_wait_content "the desktop drawer's entries" 60 16 62 131
  p_act "Bestanden en mappen" p_click 130 196
  p_wait_content "the Campagnes row" 24 24 304 298
  p_act "Campagnes" p_click 316 310
  p_wait_content "Campagnes' way back" 100 12 140 206
  p_act "Voorjaar 2027" p_click 120 366
  p_wait_content "the files of Voorjaar 2027" 150 20 480 300
}

program_shots() {
  program_tools
  program_start
  program_sign_in anna@porvelt.example demo-anna-102
  # The sign-in's first change of the screen is its own form; the home comes with the user's name.
  p_wait_content "the user's name in the title bar" 60 12 1030 14
  p_shot program-signed-in
  program_open_voorjaar
  p_shot program-files
  # banner-1200x300.png selected, the Files drawer, its "Verwijderen" panel, its entry.
  p_act "selecting a file" p_click 411 310
  p_act "the Files drawer" p_click 28 126
  p_wait_content "the drawer's entries" 120 20 70 507
  p_act "the Verwijderen panel" p_click 150 517
  p_shot program-drawer
  p_act "Verwijder bestand" p_click 450 517
  p_shot program-delete-question
  p_act "Nee" p_click 903 463
  # The content viewer of the selected file, by its row's viewer button, and closed again.
  p_act "the content viewer" p_click 1214 310
  p_shot program-content-viewer
  p_act "closing the viewer" p_click 1162 689
  # A failed call: the server fails the next file listings, and anna opens Archief 2026.
  curl -fsS --max-time "$program_step_timeout" -X POST -H 'Content-Type: application/json' \
    -d '{"endpoint": "corvaneFilePersister", "method": "findIdsByParentId", "status": 500}' \
    "${address%/}/_control/script" >/dev/null || program_fail "the server took no script"
  # The empty list's animation keeps moving under the popup: the popup's title is waited for.
  p_click 120 282
  p_wait_content "the error popup" 200 24 440 336
  # Its trace comes once the popup has grown in.
  p_wait_content "the error popup's trace" 300 14 425 413
  p_shot program-error-popup
  program_stop

  # "Bewerken" in the Files drawer on a picture, whose editor is not registered.
  program_start
  program_sign_in anna@porvelt.example demo-anna-102
  program_open_voorjaar
  p_act "selecting a file" p_click 411 310
  p_act "the Files drawer" p_click 28 126
  p_act "Bewerken" p_click 150 181
  p_shot program-unknown-slideout
  program_stop
}
