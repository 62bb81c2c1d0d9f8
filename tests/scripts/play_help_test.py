"""scripts/play --help prints at once, builds nothing, and lists every option the game takes
(each line of `vortane --help`), so the two lists can't drift apart; scripts/play and scripts/test
read JOBS through scripts/jobs.sh."""
import os
import subprocess
import sys
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def main(argv):
    game = argv[1]
    started = time.monotonic()
    play = subprocess.run([os.path.join(ROOT, "scripts", "play"), "--help"], capture_output=True, text=True,
                          timeout=30, env={**os.environ, "PATH": "/usr/bin:/bin"})
    took = time.monotonic() - started
    failures = []
    if play.returncode != 0:
        failures.append("scripts/play --help exited %d: %s" % (play.returncode, play.stderr))
    if took > 5:
        failures.append("scripts/play --help took %.1f s: it must not build" % took)
    if "JOBS" not in play.stdout:
        failures.append("scripts/play --help does not mention JOBS")
    wanted = subprocess.run([game, "--help"], capture_output=True, text=True, timeout=30).stdout.splitlines()[1:]
    for line in wanted:
        if " ".join(line.split()) not in [" ".join(l.split()) for l in play.stdout.splitlines()]:
            failures.append("the game's option line %r is missing from scripts/play --help" % line.strip())
    jobs = subprocess.run(["bash", "-c", "source '%s/scripts/jobs.sh'; JOBS=3 build_jobs; JOBS=x build_jobs; build_jobs"
                           % ROOT], capture_output=True, text=True, timeout=30)
    lines = jobs.stdout.split()
    cores = str(os.cpu_count())
    if lines != ["3", cores, cores]:
        failures.append("build_jobs gave %r for JOBS=3, JOBS=x and no JOBS (cores %s)" % (lines, cores))
    if "JOBS must be a whole number" not in jobs.stderr:
        failures.append("a bad JOBS is not said: %r" % jobs.stderr)
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
