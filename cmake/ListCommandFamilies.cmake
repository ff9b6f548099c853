# Writes the list of command families: one COMMAND_FAMILY_ENTRY(name) line for
# every line of a source that begins with COMMAND_FAMILY( or
# COMMAND_FAMILY_PREPARED(. Run at build time (cmake -P) with SOURCES_FILE (a
# file naming one source a line) and OUTPUT; the output is rewritten only when
# the list changes.
file(STRINGS "${SOURCES_FILE}" sources)
set(entries "// Generated from the sources by cmake/ListCommandFamilies.cmake.\n")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "^[ \t]*COMMAND_FAMILY(_PREPARED)?\\(")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*COMMAND_FAMILY(_PREPARED)?\\(([A-Za-z0-9_]+).*" "\\2" name "${line}")
    string(APPEND entries "COMMAND_FAMILY_ENTRY(${name})\n")
  endforeach()
endforeach()
file(WRITE "${OUTPUT}.new" "${entries}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
