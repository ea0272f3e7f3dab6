# Timing helpers shared by the scripts that race compose against other
# tools (sourced, not run).

now() { date +%s.%N; }

seconds() { # command...; prints its wall time
  local start
  start=$(now)
  "$@" >/dev/null 2>&1
  awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }'
}

# Of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
lowest() { sort -g | head -1; }
highest() { sort -g | tail -1; }
