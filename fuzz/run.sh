#!/usr/bin/env bash
# Runs every libFuzzer target of a clang build folder for a set time each and
# fails when one of them finds a crash, a hang, a leak or a sanitizer report.
#
#   bash fuzz/run.sh BUILD_FOLDER SECONDS_PER_TARGET
#
# Each target's corpus grows in BUILD_FOLDER/fuzz-corpus/<target>; it starts
# from fuzz/seeds/<target>, the past findings in fuzz/regressions/<target> and,
# for the world target, the sample worlds and the real worlds in ../shared/worlds
# when that folder is there. A finding is kept as
# BUILD_FOLDER/fuzz-findings/<target>-crash-... (or -timeout-, -leak-...): copy it
# into fuzz/regressions/<target>/ once it is understood.
set -uo pipefail

build=${1:?build folder}
seconds=${2:?seconds per target}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
worlds=$root/../shared/worlds

mkdir -p "$build/fuzz-findings" "$build/fuzz-logs"
failed=()
ran=0
for source in "$root"/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" .cpp)
    program=$build/fuzz/$name
    if [ ! -x "$program" ]; then
        echo "fuzz: $program is missing (is $build a clang build?)" >&2
        failed+=("$name")
        continue
    fi
    corpus=$build/fuzz-corpus/$name
    mkdir -p "$corpus"
    seeds=()
    for folder in "$root/fuzz/seeds/$name" "$root/fuzz/regressions/$name"; do
        [ -d "$folder" ] && seeds+=("$folder")
    done
    if [ "$name" = world_fuzz ]; then
        [ -d "$root/examples" ] && seeds+=("$root/examples")
        if [ -d "$worlds" ]; then
            seeds+=("$worlds")
        else
            echo "fuzz: $worlds is absent; the world target starts from the sample worlds only"
        fi
    fi

    log=$build/fuzz-logs/$name.log
    echo "fuzz: $name for ${seconds}s"
    # -timeout: one input that takes this long counts as a hang.
    (cd "$build" && "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=131072 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-findings/$name-" "$corpus" "${seeds[@]}") >"$log" 2>&1
    status=$?
    ran=$((ran + 1))
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    if [ $status -ne 0 ]; then
        echo "fuzz: $name FAILED (status $status); the end of $log:"
        tail -n 60 "$log"
        failed+=("$name")
    else
        echo "fuzz: $name ran ${runs:-?} inputs, nothing found"
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: failed: ${failed[*]}"
    exit 1
fi
if [ $ran -eq 0 ]; then
    echo "fuzz: no fuzz target found" >&2
    exit 1
fi
