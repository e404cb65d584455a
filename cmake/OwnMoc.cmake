# specan_moc_own_source(<target> <source>): the target's one source declares
# its QObject classes itself and includes "<name>.moc" at its end, as every
# test program does. Moc reads that file and the program's own headers, which
# declare the program's types as metatypes, but not Qt's: Q_OBJECT, the slots
# and the signals are its own keywords, and it copies type names without
# looking them up. That takes a twentieth of a second, where AUTOMOC follows
# every Qt header the file reaches (three seconds and more each), adds an
# autogen step, and compiles a mocs_compilation unit that loads the
# precompiled header for nothing.
#
# What moc no longer sees are Qt's macros: a slot inside a platform #if is
# listed whatever the platform, which the compiler reports at once where the
# slot is missing, and a signal of the test class whose argument is a type
# that only a Qt header declares as a metatype is not registered by moc (a
# QSignalSpy on it says so). A source without that include needs no moc.
#
# specan_moc_own_source(<target> <source> <out-var>) only runs moc and sets
# <out-var> to the generated file (empty if none), for a target that compiles
# <source> inside another unit, which must depend on it.
function(specan_moc_own_source target source)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  get_filename_component(name ${source} NAME_WE)
  if(ARGC GREATER 2)
    set(${ARGV2} "" PARENT_SCOPE)
  endif()
  file(STRINGS ${source} includes_moc REGEX "^#include \"${name}\\.moc\"")
  if(NOT includes_moc)
    return()
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  set(out ${dir}/${name}.moc)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND Qt5::moc -I${PROJECT_SOURCE_DIR}/src -I${PROJECT_SOURCE_DIR}/tests
            -I${PROJECT_SOURCE_DIR}/tools/simulator ${source} -o ${out}
            --output-dep-file --dep-file-path ${out}.d
    DEPENDS ${source} Qt5::moc
    DEPFILE ${out}.d
    COMMENT "Running moc on ${name}.cpp"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  target_include_directories(${target} PRIVATE ${dir})
  if(ARGC GREATER 2)
    set(${ARGV2} ${out} PARENT_SCOPE)
  else()
    set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${out})
  endif()
endfunction()
