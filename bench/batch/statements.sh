#!/bin/bash
# Statements a second through `pagewright batch`, and a worker's memory over
# many jobs. Run by hand (never by the tests):
#
#   bench/batch/statements.sh BUILD_BIN [JOBS] [MEMORY_JOBS]
#
# BUILD_BIN holds pagewright, kestrel and Amortization.rtm. Each statement is
# Kestrel's report over one loan's schedule (`kestrel schedule`, 6 to 35
# months: one or two pages) written as a PDF. Prints:
#   - the rate with 1 and 2 workers over JOBS statements (400 by default);
#   - the same statements as one `pagewright render` process each (xargs -P),
#     what the batch's workers save;
#   - a worker's resident memory every 500 jobs over MEMORY_JOBS statements
#     (10000 by default), one worker, and its peak.
set -euo pipefail

BIN=$(cd "$1" && pwd)
JOBS=${2:-400}
MEMORY_JOBS=${3:-10000}
PAGEWRIGHT="$BIN/pagewright"
SCHEDULES=50
export QT_QPA_PLATFORM=offscreen

WORK=$(mktemp -d /tmp/pagewright-batch-bench.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/schedules"
for n in $(seq 1 $SCHEDULES); do
  "$BIN/kestrel" schedule --amount $((5000 + n * 250)) --term $((6 + n % 30)) --term-unit month \
    --rate "$((3 + n % 7)).$((n % 10))" --start 2024-03-15 >"$WORK/schedules/loan-$n.csv"
done

# job_list NAME COUNT: COUNT statements over the schedules in turn, into NAME/.
job_list() {
  mkdir -p "$WORK/$1"
  for n in $(seq 1 "$2"); do
    printf '{"id": "%d", "template": "%s", "data": {"DBPipeline1": "schedules/loan-%d.csv"}, "outputs": {"pdf": "%s/%d.pdf"}}\n' \
      "$n" "$BIN/Amortization.rtm" $((1 + n % SCHEDULES)) "$1" "$n"
  done >"$WORK/$1.jsonl"
}

rate() { # rate NAME SECONDS COUNT
  echo "$1: $3 statements in $2 s, $(echo "scale=1; $3 / $2" | bc) a second (load average now $(cut -d' ' -f1-3 /proc/loadavg))"
}

# Other work on the machine slows every figure: say how busy it was.
echo "$(nproc) processors; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

for workers in 1 2; do
  job_list "w$workers" "$JOBS"
  started=$(date +%s.%N)
  "$PAGEWRIGHT" batch "$WORK/w$workers.jsonl" --jobs "$workers" >/dev/null
  rate "batch, $workers worker(s)" "$(echo "$(date +%s.%N) - $started" | bc)" "$JOBS"
  pages=$(grep -o '"pages":[0-9]*' "$WORK/w$workers.manifest.jsonl" | cut -d: -f2 | paste -sd+ | bc)
  echo "  $pages pages"
done

mkdir -p "$WORK/each"
for workers in 1 2; do
  started=$(date +%s.%N)
  seq 1 "$JOBS" | xargs -P "$workers" -I{} sh -c \
    '"$0" render "$1/Amortization.rtm" --data DBPipeline1="$2/schedules/loan-$(( 1 + {} % $3 )).csv" --pdf "$2/each/{}.pdf"' \
    "$PAGEWRIGHT" "$BIN" "$WORK" "$SCHEDULES"
  rate "a render process each, $workers at a time" "$(echo "$(date +%s.%N) - $started" | bc)" "$JOBS"
done

job_list memory "$MEMORY_JOBS"
"$PAGEWRIGHT" batch "$WORK/memory.jsonl" --jobs 1 >/dev/null &
batch=$!
worker=""
for _ in $(seq 100); do
  worker=$(cat /proc/$batch/task/*/children 2>/dev/null | tr ' ' '\n' | grep . | head -n 1 || true)
  [ -n "$worker" ] && break
  sleep 0.1
done
echo "worker $worker: jobs done, resident KiB"
next=0
while kill -0 "$batch" 2>/dev/null; do
  done_jobs=$(wc -l <"$WORK/memory.manifest.jsonl" 2>/dev/null || echo 0)
  if [ "$done_jobs" -ge "$next" ] && [ -r "/proc/$worker/status" ]; then
    echo "  $done_jobs $(awk '/VmRSS/ {print $2}' "/proc/$worker/status")  peak $(awk '/VmHWM/ {print $2}' "/proc/$worker/status")"
    next=$((next + 500))
  fi
  sleep 0.2
done
wait "$batch"
echo "  $(wc -l <"$WORK/memory.manifest.jsonl") jobs, $(grep -c '"status":"ok"' "$WORK/memory.manifest.jsonl") ok; load average $(cut -d' ' -f1-3 /proc/loadavg)"
