# moc follows every include of a header through the include paths, although
# all it needs here is the header's own classes: a cold build spent 39 s of
# CPU reading 165 headers that way, against under a second reading each
# alone, and the code it wrote differed only by includes for Qt's own types
# that our signals and properties do not use. A target's AUTOMOC runs moc
# through a wrapper that drops the paths.
get_target_property(TV_QT_MOC Qt6::moc IMPORTED_LOCATION)
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc-alone.sh.in ${CMAKE_BINARY_DIR}/moc-alone.sh
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                WORLD_EXECUTE @ONLY)

function(tv_moc_alone target)
  set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc-alone.sh)
endfunction()
