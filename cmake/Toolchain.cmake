# Compiler, linker and cache settings shared by every target.

find_program(TV_CCACHE ccache)
if(TV_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${TV_CCACHE})
endif()

find_program(TV_MOLD mold)
if(TV_MOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12.1)
  add_link_options(-fuse-ld=mold)
elseif(TV_MOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_link_options(-fuse-ld=mold)
endif()

# The compiler cache reuses clang objects built against a precompiled header
# only when the header carries no time stamp.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# Geometry results must not depend on contraction into fused multiply-add.
add_compile_options(-ffp-contract=off)

if(TV_SANITIZE)
  # The undefined-behaviour pointer checks (null, alignment, pointer
  # arithmetic, object size, dynamic type) took a third of the libraries'
  # compile time; AddressSanitizer catches the bad accesses most of them
  # would. The arithmetic checks (overflow, shifts, conversions, division,
  # bounds, bool and enum loads, missing returns) stay.
  add_compile_options(-fsanitize=address,undefined
                      -fno-sanitize=vptr,pointer-overflow,alignment,null,object-size
                      -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# tv_sanitized_library(TARGET): with clang, AddressSanitizer checks the accesses
# of a library built at -O1 by calls into its runtime instead of inline code:
# the same checks, a fifth less compile time for tv_core (about 56 s of 288)
# for about 21 s more run time of its tests. Code at -O0 (tv_ui, the tests)
# compiled no faster that way, nor did tv_geometry, whose loops the suite runs
# most: they keep the inline checks.
function(tv_sanitized_library target)
  if(TV_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-mllvm -asan-instrumentation-with-call-threshold=0")
  endif()
endfunction()

# Paths in __FILE__ (test failures) and in the debug lines relative to the
# source tree: two clones in different folders then preprocess to the same
# text and share compiler-cache hits, and a sanitizer report names the file
# right whichever clone filled the cache. A debugger started elsewhere than
# the tree's root needs `directory` then, so a build for debugging turns it off.
option(TV_RELATIVE_PATHS "Relative source paths in __FILE__ and debug info" ON)
if(TV_RELATIVE_PATHS)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
endif()

# Unity builds: each target compiles its sources in batches, so the heavy
# headers are parsed once per batch instead of once per file. A batch holds
# files of one folder only, and a file's batch depends on its folder and its
# own name, never on the files listed before it: adding a file changes the
# batch it joins and no other. A folder of n files is cut into K buckets (K the
# smallest power of two with n <= K * batch) and a file goes to bucket
# hash(name) mod K. When a folder grows past a power of two every bucket splits
# in two, so files that shared no batch before never meet afterwards.
# File-local names (anonymous namespaces, statics, using-declarations) must not
# clash inside a batch; see docs/ARCHITECTURE.md, "Build time budget".
option(TV_UNITY_BUILD "Compile sources in batches (unity build)" ON)
function(tv_unity target batch)
  if(NOT TV_UNITY_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(base ${target} SOURCE_DIR)
  set(dirs)
  foreach(src IN LISTS sources)
    if(src MATCHES "\\.cpp$")
      get_filename_component(path ${src} ABSOLUTE BASE_DIR ${base})
      get_filename_component(dir ${path} DIRECTORY)
      file(RELATIVE_PATH dir ${base} ${dir})
      string(MAKE_C_IDENTIFIER "d_${dir}" key)
      list(APPEND ${key}_files ${path})
      list(APPEND dirs ${key})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(key IN LISTS dirs)
    list(LENGTH ${key}_files count)
    set(buckets 1)
    set(capacity ${batch})
    while(count GREATER capacity)
      math(EXPR buckets "${buckets} * 2")
      math(EXPR capacity "${buckets} * ${batch}")
    endwhile()
    foreach(path IN LISTS ${key}_files)
      get_filename_component(name ${path} NAME)
      string(MD5 hash ${name})
      string(SUBSTRING ${hash} 0 7 hash)
      math(EXPR bucket "0x${hash} % ${buckets}")
      set_property(SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP "${key}_${bucket}")
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC takes an included .cpp for a header and warns about every test
  # fixture in an anonymous namespace; inside one batch that is expected.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# Project code is compiled with warnings on; third-party headers are system includes.
function(tv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

if(TV_BUILD_FUZZ)
  # Coverage instrumentation for the library code the fuzz targets reach.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
