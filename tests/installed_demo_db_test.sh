#!/usr/bin/env bash
# An installation makes its demo back office without a build tree: installs the build into a
# temporary prefix, then runs the installed make-demo-db with nothing but the system on PATH.
#   tests/installed_demo_db_test.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: installed_demo_db_test.sh BUILD_DIR}
prefix=$(mktemp -d /tmp/quorb-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
PATH=/usr/bin:/bin "$prefix/share/quorbsynch/db/make-demo-db" "$prefix/home" >/dev/null
items=$(sqlite3 "$prefix/home/rproods.db" "select count(*) from inventory")
pictures=$(sqlite3 "$prefix/home/rproods.db" "select count(*) from inventory where image is not null")
echo "installed make-demo-db: $items items, $pictures with a picture"
[ "$items" -gt 0 ] && [ "$pictures" -gt 0 ]
[ -x "$prefix/bin/quorbsynch" ]
