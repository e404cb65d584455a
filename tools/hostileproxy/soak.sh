#!/bin/sh
# Runs the application against the hostile proxy for a while and samples it.
#
#   tools/hostileproxy/soak.sh MODE [SECONDS] [OUTDIR]
#
# BIN (default build/bin) holds specan and specan-sim; the run uses a copy of
# it in OUTDIR/bin, so its config/ and log/ are the run's own. DISPLAY must
# name a running X server (e.g. Xvfb :95 -screen 0 1600x1000x24 -nolisten tcp).
# SIM_PORT and PROXY_PORT (5131, 5132) must be free; CORES (4,5) pins all.
# Writes OUTDIR/MODE.csv (second, RSS in MB, CPU % of the process and of its
# GUI thread over that second), OUTDIR/MODE-<second>.png near the middle and
# the end, and the logs of the proxy, the simulator and the application.
set -eu
mode=$1
seconds=${2:-90}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${3:-$root/build/soak}
bin=${BIN:-$root/build/bin}
sim_port=${SIM_PORT:-5131}
proxy_port=${PROXY_PORT:-5132}
cores=${CORES:-4,5}
: "${DISPLAY:?DISPLAY must name a running X server}"

mkdir -p "$out"
if [ ! -d "$out/bin" ]; then
  cp -a "$bin" "$out/bin"
  rm -f "$out/bin/log/"*
fi
# The first stored connection profile is the proxy.
settings="$out/bin/config/Setting.ini"
if grep -q '^Device_0\\Lan\\port=' "$settings" 2>/dev/null; then
  sed -i "s/^Device_0\\\\Lan\\\\port=.*/Device_0\\\\Lan\\\\port=$proxy_port/" "$settings"
else
  printf '[Protocols]\nDevice_0\\Lan\\ip=127.0.0.1\nDevice_0\\Lan\\port=%s\nDevice_0\\commType=3\nDevice_0\\deviceName=hostile\ncount=1\n' \
    "$proxy_port" >>"$settings"
fi

sim_pid="" proxy_pid="" app_pid=""
trap 'for p in $app_pid $proxy_pid $sim_pid; do kill "$p" 2>/dev/null || true; done' EXIT INT TERM

taskset -c "$cores" "$out/bin/specan-sim" --port "$sim_port" >"$out/$mode-sim.out" 2>"$out/$mode-sim.err" &
sim_pid=$!
taskset -c "$cores" /usr/bin/python3 "$here/hostileproxy.py" "$mode" --listen "$proxy_port" \
  --target "$sim_port" --stats 10 >"$out/$mode-proxy.out" 2>"$out/$mode-proxy.err" &
proxy_pid=$!
sleep 1
logs_before=$(ls "$out/bin/log" 2>/dev/null | wc -l)
(cd "$out/bin" && exec taskset -c "$cores" ./specan --connect) >"$out/$mode-app.out" 2>&1 &
app_pid=$!

ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "$1" 2>/dev/null || echo 0; }
echo "second,rss_mb,cpu_pct,gui_thread_cpu_pct" >"$out/$mode.csv"
start_ns=$(date +%s%N)
last=$(cpu /proc/$app_pid/stat)
last_gui=$(cpu /proc/$app_pid/task/$app_pid/stat)
last_ns=$start_ns
s=0
while [ "$s" -lt "$seconds" ]; do
  # One sample a second of wall-clock time, whatever a sample costs.
  s=$((s + 1))
  wait_ms=$(((start_ns + s * 1000000000 - $(date +%s%N)) / 1000000))
  [ "$wait_ms" -gt 0 ] && sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
  kill -0 "$app_pid" 2>/dev/null || { echo "$s,exited,," >>"$out/$mode.csv"; break; }
  rss=$(awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' /proc/$app_pid/status)
  now=$(cpu /proc/$app_pid/stat)
  now_gui=$(cpu /proc/$app_pid/task/$app_pid/stat)
  now_ns=$(date +%s%N)
  # Clock ticks over the elapsed time, as a percentage of one core.
  per=$(((now_ns - last_ns) / 1000 * ticks))
  echo "$s,$rss,$(((now - last) * 100000000 / per)),$(((now_gui - last_gui) * 100000000 / per))" >>"$out/$mode.csv"
  last=$now
  last_gui=$now_gui
  last_ns=$now_ns
  if [ "$s" -eq $((seconds / 2)) ] || [ "$s" -eq $((seconds - 5)) ]; then
    xwd -root -silent | /usr/bin/convert xwd:- "$out/$mode-$s.png" || true
  fi
done
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=""
newest=$(ls -t "$out/bin/log" 2>/dev/null | head -1)
[ -n "$newest" ] && [ "$(ls "$out/bin/log" | wc -l)" -gt "$logs_before" ] &&
  cp "$out/bin/log/$newest" "$out/$mode-app.log"
echo "$mode: $out/$mode.csv"
