#!/bin/sh
# The compiler and linker launcher of a syntax-check build
# (KEELBOX_SYNTAX_CHECK). Each source is parsed and checked as its build
# would, with every warning the build asks for, but not compiled: its object
# file is left empty, so that the build tool counts it as done, and the
# dependency file the compiler writes lets an unchanged source be skipped
# the next time. Links only leave their output empty. Precompiled headers
# are built for real: every source of a target reads one, and parsing the
# standard headers anew for each would cost more than the check itself.
output=
previous=
compiles=false
for arg in "$@"; do
  case $arg in
    c++-header | c-header) exec "$@" ;;
    -c) compiles=true ;;
  esac
  [ "$previous" = "-o" ] && output=$arg
  previous=$arg
done
if $compiles; then
  "$@" -fsyntax-only || exit
fi
[ -z "$output" ] || : >"$output"
