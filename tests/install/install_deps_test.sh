#!/usr/bin/env bash
# tools/install-deps on pretend machines: each case builds a folder of
# commands (PATH) and a file tree (BOARDATLAS_DEPS_ROOT) holding what the
# named packages would bring, with stand-ins for id, sudo and apt-get that
# write down how they were called. apt-get's stand-in "installs" a package by
# creating what it brings.
#
#   bash tests/install/install_deps_test.sh SOURCE_DIR
set -uo pipefail

source_dir=$(cd "${1:?source folder}" && pwd)
script=$source_dir/tools/install-deps
work=$(mktemp -d)
export REAL_PATH=$PATH
trap 'rm -rf "$work"' EXIT
failures=0

# What each package brings, as the script is to look for it: bin/NAME is a
# command, anything else a file under the root.
cat >"$work/provide.sh" <<'EOF'
provide() {
    local path
    case $1 in
        libzip-dev) path=usr/include/zip.h ;;
        libgraphviz-dev) path=usr/include/graphviz/gvc.h ;;
        libgtest-dev) path=usr/include/gtest/gtest.h ;;
        libbenchmark-dev) path=usr/include/benchmark/benchmark.h ;;
        zlib1g-dev) path=usr/include/zlib.h ;;
        libpng-dev) path=usr/include/png.h ;;
        console-data) path=usr/share/consolefonts/default8x16.psf.gz ;;
        libclang-rt-dev) path=usr/lib/llvm/lib/linux/libclang_rt.fuzzer-x86_64.a ;;
        nodejs) path=bin/node ;;
        graphviz) path=bin/dot ;;
        clang) path=bin/clang++ ;;
        dpkg-dev) path=bin/dpkg-shlibdeps ;;
        *) path=bin/$1 ;;  # g++, cmake, make, pkg-config, tmux, chromium, chromium-browser, lintian
    esac
    case $path in
        bin/clang++)
            # Like clang++: the full path of a runtime library it has, the
            # bare name of one it has not.
            cat >"$MACHINE/bin/clang++" <<'CLANG'
#!/bin/bash
name=${1#-print-file-name=}
if [ -e "$MACHINE/root/usr/lib/llvm/lib/linux/$name" ]; then
    echo "/usr/lib/llvm/lib/linux/$name"
else
    echo "$name"
fi
CLANG
            chmod +x "$MACHINE/bin/clang++" ;;
        bin/*) printf '#!/bin/sh\n' >"$MACHINE/$path" && chmod +x "$MACHINE/$path" ;;
        *) mkdir -p "$(dirname "$MACHINE/root/$path")" && : >"$MACHINE/root/$path" ;;
    esac
}
EOF

# machine UID SUDO PACKAGE...: a fresh pretend machine with those packages.
machine() {
    local uid=$1 sudo=$2
    shift 2
    export MACHINE=$work/machine
    rm -rf "$MACHINE"
    mkdir -p "$MACHINE/bin" "$MACHINE/root"
    : >"$MACHINE/log"
    ln -s "$(command -v env)" "$MACHINE/bin/env"
    printf '#!/bin/sh\necho %s\n' "$uid" >"$MACHINE/bin/id"
    if [ "$sudo" = sudo ]; then
        cat >"$MACHINE/bin/sudo" <<'EOF'
#!/bin/bash
echo "sudo $*" >>"$MACHINE/log"
[ "$1" = -n ] && shift
exec "$@"
EOF
    fi
    # APT_STATUS: the exit status to give; APT_INSTALLS=no: install nothing.
    cat >"$MACHINE/bin/apt-get" <<'EOF'
#!/bin/bash
PATH=$REAL_PATH
stdin=terminal
[ "$(readlink /proc/self/fd/0)" = /dev/null ] && stdin=null
echo "apt-get DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} stdin=$stdin $*" >>"$MACHINE/log"
if [ "${APT_INSTALLS:-yes}" = yes ]; then
    . "$WORK/provide.sh"
    installing=no
    for word in "$@"; do
        case $word in
            install) installing=yes ;;
            -*) ;;
            *) [ $installing = yes ] && provide "$word" ;;
        esac
    done
fi
exit "${APT_STATUS:-0}"
EOF
    chmod +x "$MACHINE/bin/"*
    # shellcheck source=/dev/null
    . "$work/provide.sh"
    local package
    for package in "$@"; do provide "$package"; done
}

# run_script ARG...: the script on the pretend machine; sets status, err, log.
run_script() {
    err=$(PATH=$MACHINE/bin BOARDATLAS_DEPS_ROOT=$MACHINE/root WORK=$work \
        /bin/bash "$script" "$@" 2>&1 >/dev/null <<<"")
    status=$?
    log=$(cat "$MACHINE/log")
}

fail() {
    echo "FAIL $case_name: $*" >&2
    failures=$((failures + 1))
}

RUN="g++ cmake make pkg-config libzip-dev libgraphviz-dev libpng-dev zlib1g-dev console-data"
CHECK="$RUN libgtest-dev libbenchmark-dev tmux chromium nodejs graphviz"
TEST="$CHECK clang libclang-rt-dev"
without() {  # without LIST WORD...: LIST less the WORDs
    local list=" $1 " word
    shift
    for word in "$@"; do list=${list/ $word / }; done
    echo "${list:1:-1}"
}
APT="-q -o DPkg::Lock::Timeout=600"
ROOT_APT="apt-get DEBIAN_FRONTEND=noninteractive stdin=null $APT"
SUDO="sudo -n env DEBIAN_FRONTEND=noninteractive apt-get $APT"

# name | target | uid | sudo | installed packages | APT_STATUS APT_INSTALLS |
# exit status | apt calls, ';' between | words the message must hold
cases="
run needs no test packages|run|0|-|$RUN|0 yes|0||
run as root installs the missing libraries|run|0|-|$(without "$RUN" libzip-dev libgraphviz-dev)|0 yes|0|\
$ROOT_APT update;$ROOT_APT install -y libzip-dev libgraphviz-dev|installing: libzip-dev libgraphviz-dev
check through sudo without a terminal|check|1000|sudo|$(without "$CHECK" libgtest-dev chromium)|0 yes|0|\
$SUDO update;apt-get DEBIAN_FRONTEND=noninteractive stdin=null $APT update;\
$SUDO install -y libgtest-dev chromium;apt-get DEBIAN_FRONTEND=noninteractive stdin=null $APT install -y libgtest-dev chromium|libgtest-dev
neither root nor sudo gives the command|run|1000|-|$(without "$RUN" libzip-dev)|0 yes|1||apt-get update && apt-get install -y libzip-dev
a failing apt-get gives the command|run|0|-|$(without "$RUN" cmake)|100 yes|1|$ROOT_APT update|apt-get failed
a package that brings nothing is named|run|0|-|$(without "$RUN" libzip-dev)|0 no|1|\
$ROOT_APT update;$ROOT_APT install -y libzip-dev|still missing after apt-get: libzip-dev
clang without its runtimes|test|0|-|$(without "$TEST" libclang-rt-dev)|0 yes|0|\
$ROOT_APT update;$ROOT_APT install -y libclang-rt-dev|libclang-rt-dev
chromium-browser stands for chromium|check|0|-|$(without "$CHECK" chromium) chromium-browser|0 yes|0||
an empty machine gets everything for test|test|0|-||0 yes|0|\
$ROOT_APT update;$ROOT_APT install -y $TEST|$TEST
the package build needs dpkg-dev and lintian|deb|0|-|$RUN|0 yes|0|\
$ROOT_APT update;$ROOT_APT install -y dpkg-dev lintian|lintian
an unknown target|tests|0|-|$TEST|0 yes|2||usage
"

while IFS='|' read -r case_name target uid sudo installed apt status_wanted calls_wanted words; do
    [ -n "$case_name" ] || continue
    # shellcheck disable=SC2086
    machine "$uid" "$sudo" $installed
    read -r APT_STATUS APT_INSTALLS <<<"$apt"
    export APT_STATUS APT_INSTALLS
    run_script "$target"
    [ "$status" = "$status_wanted" ] || fail "exit status $status, not $status_wanted; said: $err"
    [ "$log" = "${calls_wanted//;/$'\n'}" ] || fail "apt calls:"$'\n'"$log"$'\n'"wanted:"$'\n'"${calls_wanted//;/$'\n'}"
    [[ $err == *"$words"* ]] || fail "message lacks '$words': $err"
    [ -n "$calls_wanted" ] || [ "$status_wanted" != 0 ] || [ -z "$err" ] || fail "said something with nothing missing: $err"
    # Once it has installed everything, a second run finds nothing to do.
    if [ "$status" = 0 ] && [ -n "$calls_wanted" ]; then
        : >"$MACHINE/log"
        run_script "$target"
        if [ "$status" != 0 ] || [ -n "$log" ]; then
            fail "second run: status $status, apt calls: $log"
        fi
    fi
done <<<"$cases"

# The README names every package that make run and make test install.
case_name="README"
readme=$(cat "$source_dir/README.md")
for package in $(bash "$script" --list test); do
    [[ $readme == *"\`$package\`"* ]] || fail "README does not name \`$package\`"
done

if [ $failures -gt 0 ]; then
    echo "$failures failures" >&2
    exit 1
fi
echo "install-deps: all cases pass"
