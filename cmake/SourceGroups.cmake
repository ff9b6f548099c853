# Collects the sources of one library from its folders. A folder's `ui/`
# subfolders hold widget code and belong to the UI library, so the headless
# library excludes them.

# EXCLUDE patterns are matched against "/" and the path below the calling
# folder (src/ or tests/), never the absolute path: a checkout under a folder
# named `ui` would otherwise exclude every file.
function(tv_collect out)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE" ${ARGN})
  set(result)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    foreach(path IN LISTS found)
      file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${path})
      set(keep TRUE)
      foreach(pattern IN LISTS ARG_EXCLUDE)
        if("/${relative}" MATCHES "${pattern}")
          set(keep FALSE)
          break()
        endif()
      endforeach()
      if(keep)
        list(APPEND result ${path})
      endif()
    endforeach()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
