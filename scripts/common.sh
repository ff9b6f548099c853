# Shared by scripts/run and scripts/test: build cache and parallelism.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The compiler cache lives outside the clone so fresh clones reuse it.
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/trelvar-ccache}
export CCACHE_BASEDIR=$root
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
export CCACHE_NOHASHDIR=1

jobs=${JOBS:-$(nproc)}

# configure BUILD_DIR CMAKE_ARGS...: configures once; later runs let the build re-run cmake itself.
configure() {
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja "$@"
  fi
}
