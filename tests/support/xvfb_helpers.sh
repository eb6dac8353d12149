# A virtual X server for the suites that drive real windows, sourced by each.
# shellcheck shell=bash

# start_xvfb FOLDER SCREEN: starts Xvfb with a screen such as 1024x768x24 on
# a display it picks free itself, adds its pid to the array pids and sets
# xvfb_display (":N"); false, having said why, when the server does not
# start here.
start_xvfb() {
  local folder=$1 i
  Xvfb -displayfd 3 -screen 0 "$2" -nolisten tcp 3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
  pids+=($!)
  for ((i = 0; i < 100; i++)); do
    [ -s "$folder/display" ] && break
    sleep 0.05
  done
  if [ ! -s "$folder/display" ]; then
    echo "SKIPPED: Xvfb does not start here:"
    cat "$folder/xvfb.log"
    return 1
  fi
  xvfb_display=":$(head -n1 "$folder/display")"
}
