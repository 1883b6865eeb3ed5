#!/bin/sh
# The X server of a ctest run for the tests that need one. Under an X server (DISPLAY set, as
# ./build.sh test runs under xvfb-run) the tests use that one; without one, "start" starts an
# Xvfb for the whole run and "stop" ends it, and a test that cannot have one is skipped (77)
# with the reason.
#   test-x-server.sh start STATE_DIR         the fixture's setup
#   test-x-server.sh stop STATE_DIR          its cleanup
#   test-x-server.sh run STATE_DIR CMD...    runs CMD with DISPLAY set (a --gtest_list_tests as is)
set -u
what=$1 state=$2
shift 2

case "$what" in
  start)
    rm -rf "$state"
    mkdir -p "$state"
    if [ -n "${DISPLAY:-}" ]; then
      echo "the tests use the X server in DISPLAY ($DISPLAY)"
      exit 0
    fi
    if ! command -v Xvfb >/dev/null 2>&1; then
      echo "no X server: DISPLAY is unset and Xvfb is not installed (package xvfb)" >"$state/no-server"
      cat "$state/no-server"
      exit 0
    fi
    # -displayfd: Xvfb takes a free display number itself and writes it once it accepts clients.
    # -noreset: the server would reset when its last client leaves, and a test that connects
    # during the reset would find none.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset \
      3>"$state/display-number" >"$state/xvfb.log" 2>&1 </dev/null &
    echo $! >"$state/pid"
    n=0
    until grep -q '^[0-9][0-9]*$' "$state/display-number" 2>/dev/null; do
      n=$((n + 1))
      if [ "$n" -gt 100 ] || ! kill -0 "$(cat "$state/pid")" 2>/dev/null; then
        { echo "no X server: Xvfb did not start within 10 s:"; cat "$state/xvfb.log"; } >"$state/no-server"
        cat "$state/no-server"
        kill "$(cat "$state/pid")" 2>/dev/null
        rm -f "$state/pid"
        exit 0
      fi
      sleep 0.1
    done
    echo ":$(cat "$state/display-number")" >"$state/display"
    echo "Xvfb $(cat "$state/display") (pid $(cat "$state/pid")) for this run"
    exit 0 ;;
  stop)
    if [ -f "$state/pid" ]; then
      pid=$(cat "$state/pid")
      kill "$pid" 2>/dev/null
      n=0
      while kill -0 "$pid" 2>/dev/null && [ "$n" -lt 50 ]; do n=$((n + 1)); sleep 0.1; done
      echo "Xvfb $(cat "$state/display" 2>/dev/null) ended"
    fi
    rm -rf "$state"
    exit 0 ;;
  run)
    # ctest lists a program's cases before any X server runs; listing needs none.
    case " $* " in *" --gtest_list_tests "*) exec "$@" ;; esac
    if [ -z "${DISPLAY:-}" ]; then
      if [ -f "$state/display" ]; then
        DISPLAY=$(cat "$state/display")
        export DISPLAY
      elif [ -f "$state/no-server" ]; then
        echo "SKIPPED: $(head -n 1 "$state/no-server")"
        exit 77
      else
        echo "SKIPPED: no X server (DISPLAY unset, and the x_server fixture did not run)"
        exit 77
      fi
    fi
    exec "$@" ;;
  *)
    echo "usage: $0 start|stop|run STATE_DIR [CMD...]" >&2
    exit 2 ;;
esac
