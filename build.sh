#!/usr/bin/env bash
# Build and test driver.
#   ./build.sh test    install missing packages, build (build/), run every test
#   ./build.sh asan    the same with address and undefined-behaviour sanitizers (build-asan/)
#   ./build.sh tsan    the thread sanitizer build, running the tests labelled "concurrency"
#   ./build.sh fuzz    build the libFuzzer targets with clang and run each briefly over its corpus
#   ./build.sh bench   build the benchmarks optimised and run them
set -euo pipefail
cd "$(dirname "$0")"
mode="${1:-test}"
jobs="$(nproc)"

packages=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev
          libbenchmark-dev python3 python3-crcmod python3-pymodbus libmodbus-dev libmsgpack-dev libpugixml-dev
          libxslt1-dev libxml2-utils unixodbc-dev libsqliteodbc odbc-postgresql postgresql-15 sqlite3)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

configure_and_build() {
    local dir="$1"; shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

run_tests() {
    local dir="$1"; shift
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@"
}

install_missing
case "$mode" in
    test)
        configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
        run_tests build
        ;;
    asan)
        configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DZMT_SANITIZE=ON
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
            run_tests build-asan -LE bench
        ;;
    tsan)
        configure_and_build build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZMT_TSAN=ON -DZMT_BENCH=OFF
        TSAN_OPTIONS=halt_on_error=1 run_tests build-tsan -L concurrency
        ;;
    fuzz)
        configure_and_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZMT_FUZZ=ON \
            -DZMT_TESTS=OFF -DZMT_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++
        seconds="${FUZZ_SECONDS:-20}"
        for target in build-fuzz/fuzz/fuzz_*; do
            [ -x "$target" ] || continue
            name="$(basename "$target")"
            corpus="fuzz/corpus/${name#fuzz_}"
            work="$(mktemp -d)"
            echo "fuzzing $name for ${seconds}s"
            "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
                -artifact_prefix="$work/" "$work" "$corpus" 2>"$work/log" || {
                tail -50 "$work/log"; echo "fuzz target $name failed"; exit 1; }
            rm -rf "$work"
        done
        ;;
    bench)
        configure_and_build build-bench -DCMAKE_BUILD_TYPE=Release -DZMT_TESTS=OFF
        for b in build-bench/bench/bench_*; do [ -x "$b" ] && "$b"; done
        ;;
    *)
        echo "usage: $0 [test|asan|tsan|fuzz|bench]" >&2
        exit 2
        ;;
esac
