#!/usr/bin/env bash
# Installs what the build needs on Debian 12 (as root) and builds into build/ the targets named
# (ovra: the program; ovra-tests: what the suite runs), or every target when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
# qt6-base-private-dev serves the tests alone: some hand the program a key, a click or a close as
# the window system does (QWindowSystemInterface), which no public header of Qt offers. Without it
# the program and the other tests build, and those test functions are left out.
packages=(qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev cmake ninja-build g++
          libsodium-dev libjemalloc-dev libsqlite3-dev sqlite3 pkg-config fonts-dejavu-core
          fonts-liberation2 poppler-utils tzdata qt6-base-private-dev)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
# A warning fails the program's build only where OVRA_WARNINGS_AS_ERRORS=ON asks for it (CI,
# .ci/run): a user's build of the program (ovra) with another compiler is not stopped by a
# warning that compiler alone gives. The tests are built with -Werror in every set-up
# (tests/CMakeLists.txt): a build of ovra-tests, or of every target, stops at a warning in a test.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="${OVRA_WARNINGS_AS_ERRORS:-OFF}"
if [ $# -gt 0 ]; then
    cmake --build build --target "$@"
else
    cmake --build build
fi
