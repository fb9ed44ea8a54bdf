#!/usr/bin/env bash
# scripts/ctest-alle gives a second run to the desktop test programs only: a
# logic test that fails once fails the run, a desktop test that fails once
# and then passes does not. Runs the script on a small CTest tree of its own.
set -uo pipefail
skript="$1/scripts/ctest-alle"
baum=$(mktemp -d)
trap 'rm -rf "$baum"' EXIT

# A test that fails at its first run and passes at the next.
einmalSchlecht() {
  echo "add_test($1 /bin/sh -c \"test -e $baum/$1.lief || { touch $baum/$1.lief; exit 1; }\")"
  echo "set_tests_properties($1 PROPERTIES LABELS \"$2\")"
}
fall() {
  rm -f "$baum"/*.lief
  { einmalSchlecht "$@"; } > "$baum/CTestTestfile.cmake"
  "$skript" "$baum" >"$baum/ausgabe.log" 2>&1
}

fall logik logic
if [ $? -eq 0 ]; then
  echo "a logic test that failed once was run again and the run passed"; cat "$baum/ausgabe.log"; exit 1
fi
fall oberflaeche desktop
if [ $? -ne 0 ]; then
  echo "a desktop test that passed at its second run failed the run"; cat "$baum/ausgabe.log"; exit 1
fi
# A desktop test that fails twice fails the run.
echo 'add_test(immer /bin/false)
set_tests_properties(immer PROPERTIES LABELS "desktop")' > "$baum/CTestTestfile.cmake"
if "$skript" "$baum" >"$baum/ausgabe.log" 2>&1; then
  echo "a desktop test that failed twice passed the run"; cat "$baum/ausgabe.log"; exit 1
fi
echo "ok"
