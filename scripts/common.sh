# shellcheck shell=bash
# What the scripts share; each sources it after its cd to the top folder:
#   source scripts/common.sh
# jobs: how many compilers and tests run at once (JOBS, else every processor).
jobs=${JOBS:-$(nproc)}

# fail <message>: says it on standard error, under the script's name, and ends the script.
fail() {
  echo "${0##*/}: $*" >&2
  exit 1
}

# The time that dates every file made from these sources: the last commit's,
# or in an unpacked source tarball (no history) that of its files, which
# git archive dated at the commit.
exportSourceDateEpoch() {
  SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)}
  export SOURCE_DATE_EPOCH
}
