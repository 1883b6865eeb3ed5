#!/bin/sh
# Checks that the build's own code calls the C library's file functions with 64-bit offsets only:
#   large_file_calls.sh FILE...
# FILE: objects and static libraries of the build; a list of them separated by ";" counts as
# its files (a target's objects, as CMake gives them).
# Where the C library's off_t has 32 bits unless a program asks for more (getconf LFS_CFLAGS names
# the flags: i386, armel, armhf), code built for 64-bit offsets calls stat64, open64,
# ftruncate64, ... in place of stat, open, ftruncate, ...; each short one that it still calls
# refuses a file whose size or inode number needs more than 32 bits with EOVERFLOW. The code is
# checked before it is linked: what the compiler's own static runtime calls is not the build's.
# Where the C library has 64-bit offsets only (getconf LFS_CFLAGS is empty: every 64-bit
# architecture), both forms are one function under the short name, and no call can go to a
# wrong one: the check is skipped (exit 77) and says so.
set -eu

if [ -z "$(getconf LFS_CFLAGS)" ]; then
  echo "SKIP: this C library's off_t has 64 bits whatever a program asks for (getconf LFS_CFLAGS" \
       "is empty): no function with 32-bit file offsets exists to be called"
  exit 77
fi

# The functions that _FILE_OFFSET_BITS=64 turns into their 64-bit forms, by their short names.
short='open|openat|creat|__open_2|__openat_2|fopen|freopen|tmpfile|mkstemp|mkostemp|mkstemps'
short="$short|mkostemps|stat|lstat|fstat|fstatat|__xstat|__lxstat|__fxstat|__fxstatat|statfs"
short="$short|fstatfs|statvfs|fstatvfs|truncate|ftruncate|lseek|pread|pwrite|__pread_chk|preadv"
short="$short|pwritev|preadv2|pwritev2|fallocate|posix_fallocate|posix_fadvise|mmap|readdir"
short="$short|readdir_r|scandir|scandirat|alphasort|versionsort|glob|globfree|ftw|nftw|fts_open"
short="$short|fts_read|fts_children|fts_set|fts_close|getdirentries|fseeko|ftello|fgetpos"
short="$short|fsetpos|getrlimit|setrlimit|prlimit|sendfile|lockf|fcntl"

failed=0
long_forms=0
checked=0
files=$(printf '%s\n' "$@" | tr ';' '\n')
for file in $files; do
  # The functions the code calls outside itself, by name.
  calls=$(nm --undefined-only "$file" | awk '$1 == "U" { print $2 }')
  if [ -z "$calls" ]; then
    echo "FAIL: nm lists no calls of $file"
    failed=1
    continue
  fi
  wrong=$(printf '%s\n' "$calls" | grep -Ex "$short" | sort -u | tr '\n' ' ' || true)
  if [ -n "$wrong" ]; then
    echo "FAIL: $file calls functions with 32-bit file offsets: $wrong"
    failed=1
  fi
  checked=$((checked + 1))
  n=$(printf '%s\n' "$calls" | grep -Exc "($short)64|__(open|openat)64_2|__pread64_chk" || true)
  long_forms=$((long_forms + n))
done
# The program stats and opens files: its calls of the 64-bit forms show that nm was read right.
if [ "$long_forms" -eq 0 ]; then
  echo "FAIL: none of the files calls a function with 64-bit file offsets"
  failed=1
fi
[ "$failed" -eq 0 ] && echo "no call of a function with 32-bit file offsets in the $checked files"
exit "$failed"
