# shellcheck shell=bash
# The program's version, as CMakeLists.txt's project() gives it. Sourced.
#   project_version  prints it
version_cmakelists=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/CMakeLists.txt

project_version() { sed -n 's/^project(vorsela VERSION \([0-9.]*\).*/\1/p' "$version_cmakelists"; }
