#!/usr/bin/env python3
"""Start-up timing without the clock-tick rounding of startup.sh.

Times each program from its spawn to the line its start-up probe prints when the first screen has
been shown (offscreen), the programs taking turns, and prints each one's median and its ratio to the
first program's (the least Qt Widgets window, as a rule):

    python3 bench/startup_spawn.py 40 build/bench/bench_baseline_window build/bench/bench_baseline_signin \
        build/zestiva [other builds...]

(bench_baseline_signin: the least program showing the sign-in screen's text and fields, see
bench/baseline_signin.cpp.)

Spawning from Python adds the same small cost to every program; startup.sh remains the figure the
start-up goal is stated in.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    rounds, programs = int(sys.argv[1]), sys.argv[2:]
    home = tempfile.mkdtemp()
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", ZESTIVA_STARTUP_PROBE="1", ZESTIVA_USEKEYCHAIN="false",
               HOME=home, XDG_DATA_HOME=home + "/data", XDG_CONFIG_HOME=home + "/config")
    times = {p: [] for p in programs}
    for _ in range(rounds):
        for program in programs:
            start = time.monotonic()
            child = subprocess.Popen([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            for line in child.stdout:
                if line.startswith(b"first-screen-ms"):
                    times[program].append((time.monotonic() - start) * 1000)
                    break
            child.wait()
    first = statistics.median(times[programs[0]])
    for program in programs:
        median = statistics.median(times[program])
        print("%8.2f ms  ratio %.2f  %s (median of %d)" % (median, median / first, program, len(times[program])))


if __name__ == "__main__":
    main()
