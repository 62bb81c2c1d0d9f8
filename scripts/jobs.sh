# Sourced by scripts/play and scripts/test: build_jobs prints the build's parallelism, JOBS when
# it is a whole number of 1 or more, else every core (a bad JOBS is said and ignored).
build_jobs() {
  local cores
  cores="$(nproc)"
  if [[ -z "${JOBS:-}" ]]; then
    echo "$cores"
  elif [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
    echo "$JOBS"
  else
    echo "JOBS must be a whole number of 1 or more, not '$JOBS'; building with $cores jobs" >&2
    echo "$cores"
  fi
}
