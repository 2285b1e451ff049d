#!/bin/sh
# Screenshots of the game as a player reaches it, each checked to be a picture:
#   scripted_screenshots.sh TORVEX PNG_CHECK
set -u
torvex=$1 check=$2
shoot() {
  name=$1; shift
  rm -f "flow-$name.png"
  xvfb-run -a -s '-screen 0 1280x720x24' "$torvex" "$@" --screenshot "flow-$name.png" >"flow-$name.txt" 2>&1 \
    || { cat "flow-$name.txt"; echo "the $name run failed"; exit 1; }
  "$check" "flow-$name.png" 1280 720 || { echo "the $name screenshot is not a picture"; exit 1; }
}
shoot main --frames 240
shoot match --train Easy
shoot menu --train Easy --press MenuButton
shoot settings --train Easy --press MenuButton --press SettingsButton
grep -qx 'pressed SettingsButton' flow-settings.txt || { echo "the settings were never opened"; exit 1; }
