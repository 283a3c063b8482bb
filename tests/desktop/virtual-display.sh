# Sourced by the window tests: start_virtual_display DIR starts one Xvfb for the rest of the
# script, sets and exports DISPLAY, and stops the server when the script exits. Started here
# rather than by xvfb-run for each run: xvfb-run's own clean-up can fail on a busy machine and
# replace the game's exit status with its own. The caller defines fail MESSAGE.
start_virtual_display() {
    Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$1/display" 2>"$1/xvfb.log" &
    virtual_display_pid=$!
    trap 'kill $virtual_display_pid 2>/dev/null' EXIT
    tries=0
    until [ -s "$1/display" ]; do
        kill -0 $virtual_display_pid 2>/dev/null || fail "Xvfb did not start: $(cat "$1/xvfb.log")"
        tries=$((tries + 1))
        [ $tries -lt 200 ] || fail "Xvfb gave no display in 20 s"
        sleep 0.1
    done
    DISPLAY=:$(cat "$1/display")
    export DISPLAY
}
