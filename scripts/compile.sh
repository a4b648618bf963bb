#!/usr/bin/env bash
# Compiler launcher: runs each compile but that of a precompiled header through ccache so that a
# clone in another folder hits the cache. ccache makes the paths of options it knows relative to CCACHE_BASEDIR; this does the same
# for the ones it does not (the precompiled header passed through -Xclang). A precompiled header
# also holds the absolute paths of the tree it was built in, so beside each one goes a checksum of
# its preprocessed text with the tree's folder taken out, which ccache hashes in its place
# (CCACHE_PCH_EXTSUM).
set -uo pipefail
top=${CCACHE_BASEDIR:-}
up=
if [ -n "$top" ] && [[ $PWD/ == "$top"/* ]]; then
  rest=${PWD#"$top"}
  while [ -n "$rest" ] && [ "$rest" != / ]; do up=../$up; rest=${rest%/*}; done
fi
command=()
for arg in "$@"; do
  if [ -n "$top" ] && [[ $arg == "$top"/* ]] && [[ $PWD/ == "$top"/* ]]; then arg=${up}${arg#"$top"/}; fi
  command+=("$arg")
done
out= pch=0 args=()
set -- "${command[@]}"
while [ $# -gt 0 ]; do
  case $1 in
    -o) out=${2:-}; shift 2; continue ;;
    -MF|-MT|-MQ) shift 2; continue ;;
    -MD|-MMD|-c|-Winvalid-pch) shift; continue ;;
    -Xclang)
      if [ "${2:-}" = -emit-pch ]; then pch=1; shift 2; continue; fi ;;
    c++-header|c-header) pch=1 ;;
  esac
  args+=("$1"); shift
done
if [ $pch -eq 0 ] || [ -z "$out" ]; then exec ccache "${command[@]}"; fi
# A cached header would hold the paths of the tree that made it: every clone makes its own.
"${command[@]}" || exit
sum=$out.sum
rm -f "$sum"
# Without a checksum ccache hashes the header itself, which hits only in this folder but is never wrong.
if [ -n "$top" ] && "${args[@]}" -E 2>/dev/null | sed "s|$top/||g" | sha256sum > "$sum.tmp"; then
  mv "$sum.tmp" "$sum"
else
  rm -f "$sum.tmp"
fi
exit 0
