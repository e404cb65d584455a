# One library target per source folder. A layer links only the layers below
# it, so the dependency direction stays visible here.
#
#   specan_layer(<target> DIR <folder under src/> [SUBDIRS <folders>...]
#                [DEPS <targets>...] [LIBS <libs>...])
#
# Sources are every .cpp/.h/.ui/.qrc directly in the folder and in the
# subfolders named by SUBDIRS, which group one library's files by concern.
# Other subfolders are layers of their own. A folder without sources yet
# becomes an interface target so the layers above it can already name it.
function(specan_layer target)
  cmake_parse_arguments(L "" "DIR" "SUBDIRS;DEPS;LIBS" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/src/${L_DIR})
  set(patterns ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
  set(uic_paths ${dir})
  foreach(sub IN LISTS L_SUBDIRS)
    list(APPEND patterns ${dir}/${sub}/*.cpp ${dir}/${sub}/*.h ${dir}/${sub}/*.ui ${dir}/${sub}/*.qrc)
    list(APPEND uic_paths ${dir}/${sub})
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  set(has_cpp FALSE)
  foreach(s IN LISTS sources)
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(${target} ${SPECAN_LAYER_TYPE} ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${L_DEPS} ${L_LIBS})
    set_target_properties(${target} PROPERTIES AUTOUIC_SEARCH_PATHS "${uic_paths}")
    specan_use_pch(${target})
    specan_use_unity(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${L_DEPS} ${L_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY SPECAN_LAYERS ${target})
  set(folders ${L_DIR})
  foreach(sub IN LISTS L_SUBDIRS)
    list(APPEND folders ${L_DIR}/${sub})
  endforeach()
  set(layer_deps)
  foreach(dep IN LISTS L_DEPS)
    if(NOT dep MATCHES "::")
      list(APPEND layer_deps ${dep})
    endif()
  endforeach()
  specan_record_layer(${target} "${folders}" "${layer_deps}")
endfunction()

# Notes a layer's source folders (relative to src/, "." for src itself) and
# the layers it names, for the layer graph that the include check reads.
function(specan_record_layer target folders deps)
  set(entry "set(SPECAN_LAYER_${target}_FOLDERS \"${folders}\")\n")
  string(APPEND entry "set(SPECAN_LAYER_${target}_DEPS \"${deps}\")\n")
  string(APPEND entry "list(APPEND SPECAN_GRAPH_LAYERS ${target})\n")
  set_property(GLOBAL APPEND_STRING PROPERTY SPECAN_LAYER_GRAPH "${entry}")
endfunction()

# Writes the layer graph to <file>, as CMake that the include check includes.
function(specan_write_layer_graph file)
  get_property(graph GLOBAL PROPERTY SPECAN_LAYER_GRAPH)
  file(GENERATE OUTPUT ${file} CONTENT "${graph}")
endfunction()

# Maps a folder under src/ (or tests/, bench/) to its layer target name.
function(specan_layer_for_dir out dir)
  string(REPLACE "/" "_" name "${dir}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# specan_use_unity(<target>): with SPECAN_UNITY the layer's sources compile a
# few at a time as one unit each. Every unit pays for the Qt headers once,
# which is most of a unit's cost, so a fresh build (as in CI) takes about
# half the time; file-local names must then differ between a layer's files.
function(specan_use_unity target)
  if(SPECAN_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                                               UNITY_BUILD_BATCH_SIZE ${SPECAN_UNITY_BATCH})
  endif()
endfunction()
