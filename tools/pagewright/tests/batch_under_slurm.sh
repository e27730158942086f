#!/bin/bash
# A batch of 400 loan statements as a 4-task Slurm job array, on a cluster of
# one node that this script starts (munged, slurmctld and slurmd, every file
# of theirs in a temporary folder) and stops again. The shards' files
# together must be the files of the same batch run locally at once.
#
#   batch_under_slurm.sh PAGEWRIGHT KESTREL TEMPLATE
#
# Fails, saying why, when the cluster cannot be started: it never passes
# without having run the array.
set -euo pipefail

PAGEWRIGHT=$1
KESTREL=$2
TEMPLATE=$3
LOANS=${PW_SLURM_LOANS:-400}
TASKS=4

WORK=""
fail() {
  echo "FAIL: $*" >&2
  if [ -n "$WORK" ] && [ -d "$WORK/log" ]; then
    for log in "$WORK"/log/*; do
      echo "--- $log" >&2
      tail -n 25 "$log" >&2
    done
  fi
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "starting munged and slurmd as a cluster of one node needs root"
for program in mungekey munged slurmctld slurmd sbatch sinfo; do
  command -v "$program" >/dev/null || fail "$program is missing: scripts/common.sh installs slurm-wlm and munge"
done

WORK=$(mktemp -d /tmp/pagewright-slurm.XXXXXX)
mkdir -p "$WORK"/{munge,state,spool,log,schedules,slurm,local}
stop_cluster() {
  for pidfile in "$WORK/slurmd.pid" "$WORK/slurmctld.pid" "$WORK/munge/munged.pid"; do
    [ -s "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null || true
  done
  sleep 1
  rm -rf "$WORK"
}
trap stop_cluster EXIT
# A test run that times out is ended by a signal: the cluster still stops.
trap 'exit 1' INT TERM

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

echo "starting munged, slurmctld and slurmd in $WORK"
mungekey --create --keyfile="$WORK/munge/munge.key" || fail "mungekey could not make a key"
chmod 600 "$WORK/munge/munge.key"
# --force: munged is run as root, on a key and socket outside its own folders.
munged --force --key-file="$WORK/munge/munge.key" --socket="$WORK/munge/munge.socket" \
  --pid-file="$WORK/munge/munged.pid" --log-file="$WORK/log/munged.log" --seed-file="$WORK/munge/seed" ||
  fail "munged did not start"

export SLURM_CONF="$WORK/slurm.conf"
# The node as slurmd finds it (processors, memory), so that it is not drained
# for having less than the configuration says.
NODE=$(slurmd -C | head -n 1)
cat >"$SLURM_CONF" <<EOF
ClusterName=pagewright
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$WORK/munge/munge.socket
CredType=cred/munge
StateSaveLocation=$WORK/state
SlurmdSpoolDir=$WORK/spool
SlurmctldPidFile=$WORK/slurmctld.pid
SlurmdPidFile=$WORK/slurmd.pid
SlurmctldLogFile=$WORK/log/slurmctld.log
SlurmdLogFile=$WORK/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
MpiDefault=none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
$NODE NodeHostname=$(hostname) NodeAddr=127.0.0.1 State=UNKNOWN
PartitionName=batch Nodes=ALL Default=YES MaxTime=INFINITE State=UP
EOF
slurmctld -c -i || fail "slurmctld did not start"
slurmd -c || fail "slurmd did not start"
for _ in $(seq 60); do
  sinfo -h -o %T 2>/dev/null | grep -q idle && break
  sleep 1
done
sinfo -h -o %T 2>/dev/null | grep -q idle || fail "the node did not become idle within a minute: $(sinfo 2>&1)"
echo "cluster up: $(sinfo -h -o '%P %D %T %N')"

# One statement per loan: the schedule `kestrel schedule` computes, rendered
# by Kestrel's own template, as a PDF, an archive and the pages as text.
echo "writing $LOANS schedules"
seq 1 "$LOANS" | xargs -P 2 -I{} sh -c '
  n={}
  "$0" schedule --amount $((5000 + n * 250)) --term $((6 + n % 30)) --term-unit month \
    --rate "$((3 + n % 7)).$((n % 10))" --start 2024-03-15 >"$1/schedules/loan-$(printf %04d "$n").csv"
' "$KESTREL" "$WORK" || fail "kestrel schedule failed"
for target in slurm local; do
  for n in $(seq 1 "$LOANS"); do
    id=$(printf 'loan-%04d' "$n")
    printf '{"id": "%s", "template": "%s", "data": {"DBPipeline1": "schedules/%s.csv"}, "reproducible": true, "outputs": {"pdf": "%s/%s.pdf", "archive": "%s/%s.raf", "report-text": "%s/%s.txt"}}\n' \
      "$id" "$TEMPLATE" "$id" "$target" "$id" "$target" "$id" "$target" "$id"
  done >"$WORK/$target.jsonl"
done

echo "submitting a $TASKS-task array"
started=$(date +%s)
sbatch --array=0-$((TASKS - 1)) --wait --chdir="$WORK" --output="$WORK/log/task-%a.log" \
  --wrap="\"$PAGEWRIGHT\" batch \"$WORK/slurm.jsonl\"" >"$WORK/log/sbatch.log" 2>&1 ||
  fail "the array failed: $(cat "$WORK/log/sbatch.log")"
echo "array done in $(($(date +%s) - started)) s"
for task in $(seq 0 $((TASKS - 1))); do
  manifest="$WORK/slurm.manifest.$task-of-$TASKS.jsonl"
  [ -s "$manifest" ] || fail "task $task wrote no manifest $manifest"
  grep -v '"status":"ok"' "$manifest" && fail "task $task has jobs that failed"
  cat "$WORK/log/task-$task.log"
done
[ "$(cat "$WORK"/slurm.manifest.*-of-$TASKS.jsonl | wc -l)" -eq "$LOANS" ] || fail "the shards did not do every job once"

echo "the same batch locally"
"$PAGEWRIGHT" batch "$WORK/local.jsonl" --jobs 2 || fail "the local batch failed"

(cd "$WORK/slurm" && ls -A) >"$WORK/slurm.list"
(cd "$WORK/local" && ls -A) >"$WORK/local.list"
cmp "$WORK/slurm.list" "$WORK/local.list" || fail "the array and the local run wrote different files"
[ "$(wc -l <"$WORK/slurm.list")" -eq $((LOANS * 3)) ] || fail "not three files a loan"
# The PDFs (reproducible: no date in them) and the pages as text are
# compared byte for byte, by one checksum list a side: a process per file is
# slow on a busy machine. Archives hold the moment they were made, so every
# 25th is compared as a page dump, every draw command with its place.
(cd "$WORK/slurm" && sha256sum ./*.pdf ./*.txt) >"$WORK/slurm.sums"
(cd "$WORK/local" && sha256sum ./*.pdf ./*.txt) >"$WORK/local.sums"
cmp "$WORK/slurm.sums" "$WORK/local.sums" ||
  fail "the PDFs or the pages as text differ: $(diff "$WORK/slurm.sums" "$WORK/local.sums" | head -5)"
for n in $(seq 25 25 "$LOANS"); do
  id=$(printf 'loan-%04d' "$n")
  cmp -s <("$PAGEWRIGHT" archive "$WORK/slurm/$id.raf" --dump) \
    <("$PAGEWRIGHT" archive "$WORK/local/$id.raf" --dump) || fail "$id.raf holds other pages"
done
echo "ok: $LOANS statements, the $TASKS shards' files are the local run's"
