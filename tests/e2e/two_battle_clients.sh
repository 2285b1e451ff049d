#!/bin/sh
# Two headless battles from the main screen over the real room server on a loopback port: both must meet
# in one room, see each other's pawn, play the round to its end and come back to the main screen.
#   two_battle_clients.sh TORVEX TORVEX_SERVER PORT
set -u
torvex=$1 server=$2 port=$3
"$server" --port "$port" --host 127.0.0.1 2>server.log &
server_pid=$!
trap 'kill -TERM $server_pid 2>/dev/null' EXIT
sleep 0.3
run() {
  TORVEX_PREFS="$PWD/battle-$1.db" TORVEX_VERSION_URL=http://127.0.0.1:9/palvine/version.txt \
    "$torvex" --headless --battle --server "127.0.0.1:$port" --round-seconds 12 --seed "$2" >"battle-$1.txt" 2>&1
}
rm -f battle-a.db battle-b.db
run a 1 & a=$!
sleep 1
run b 2 & b=$!
wait $a; rc_a=$?
wait $b; rc_b=$?
status=0
for c in a b; do
  echo "--- client $c"; cat "battle-$c.txt"
  grep -q '^room ' "battle-$c.txt" || { echo "client $c never entered a room"; status=1; }
  grep -Eq '^players [^,]+, [^,]+$' "battle-$c.txt" || { echo "client $c never saw two players in its room"; status=1; }
  grep -q '^sees the pawn of ' "battle-$c.txt" || { echo "client $c never saw the other pawn"; status=1; }
  grep -q '^outcome ' "battle-$c.txt" || { echo "client $c saw no outcome"; status=1; }
  tail -n 2 "battle-$c.txt" | grep -qx 'scene ShopScene' || { echo "client $c did not come back to the main screen"; status=1; }
done
room_a=$(grep -m1 '^room ' battle-a.txt) room_b=$(grep -m1 '^room ' battle-b.txt)
[ "$room_a" = "$room_b" ] || { echo "the clients were in different rooms: $room_a / $room_b"; status=1; }
[ $rc_a -eq 0 ] && [ $rc_b -eq 0 ] || { echo "exit codes $rc_a $rc_b"; status=1; }
exit $status
