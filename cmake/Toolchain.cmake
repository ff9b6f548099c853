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

# Geometry results must not depend on contraction into fused multiply-add.
add_compile_options(-ffp-contract=off)

if(TV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Unity builds: each target compiles its sources in batches of this many files,
# so the heavy headers are parsed once per batch instead of once per file.
# File-local names (anonymous namespaces, statics, using-declarations) must not
# clash inside a batch; see docs/ARCHITECTURE.md, "Build time budget".
option(TV_UNITY_BUILD "Compile sources in batches (unity build)" ON)
function(tv_unity target batch)
  if(TV_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    # GCC takes an included .cpp for a header and warns about every test
    # fixture in an anonymous namespace; inside one batch that is expected.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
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
