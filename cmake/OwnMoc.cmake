# specan_moc_own_source(<target> <source>): the target's one source declares
# its QObject classes itself and includes "<name>.moc" at its end, as every
# test program does. Moc then needs nothing but that file: Q_OBJECT, the
# slots and the signals are its own keywords, and it copies type names
# without looking them up. Run without the target's include paths it takes a
# twentieth of a second; through AUTOMOC it follows every Qt header the file
# reaches (three seconds and more each) and adds an autogen step and a
# mocs_compilation unit that loads the precompiled header for nothing.
#
# What moc no longer sees are macros from headers: a slot inside a platform
# #if is listed whatever the platform, which the compiler reports at once on a
# platform that lacks it. A source without that include needs no moc at all.
function(specan_moc_own_source target source)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  get_filename_component(name ${source} NAME_WE)
  file(STRINGS ${source} includes_moc REGEX "^#include \"${name}\\.moc\"")
  if(NOT includes_moc)
    return()
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  set(out ${dir}/${name}.moc)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND Qt5::moc ${source} -o ${out}
    DEPENDS ${source} Qt5::moc
    COMMENT "Running moc on ${name}.cpp"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  target_include_directories(${target} PRIVATE ${dir})
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${out})
endfunction()
