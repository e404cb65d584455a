# Fails when a source includes a header of a layer that its own layer does not
# depend on, directly or through the layers it names.
#
#   cmake -DGRAPH=<build>/layergraph.cmake -DSOURCE_DIR=<src> -P CheckLayerIncludes.cmake
#
# The graph is the one src/CMakeLists.txt declares; a quoted include is read
# relative to src/ or, without a folder, to the including file's folder.
# Headers that are not in the tree (generated ui_*.h, system headers) are
# nobody's layer and pass.
cmake_minimum_required(VERSION 3.16)
include(${GRAPH})

foreach(layer IN LISTS SPECAN_GRAPH_LAYERS)
  foreach(folder IN LISTS SPECAN_LAYER_${layer}_FOLDERS)
    set("owner_${folder}" ${layer})
  endforeach()
endforeach()

# reach_<layer>: the layer itself and every layer below it.
foreach(layer IN LISTS SPECAN_GRAPH_LAYERS)
  set(reach ${layer})
  set(todo ${SPECAN_LAYER_${layer}_DEPS})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST reach)
      list(APPEND reach ${next})
      list(APPEND todo ${SPECAN_LAYER_${next}_DEPS})
    endif()
  endwhile()
  set(reach_${layer} ${reach})
endforeach()

function(folder_of out path)
  get_filename_component(folder ${path} DIRECTORY)
  if(folder STREQUAL "")
    set(folder ".")
  endif()
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.ui)
set(faults "")
set(checked 0)
foreach(source IN LISTS sources)
  if(source MATCHES "^resources/")
    continue()
  endif()
  folder_of(folder ${source})
  set(layer "${owner_${folder}}")
  if(layer STREQUAL "")
    string(APPEND faults "src/${source}: its folder '${folder}' belongs to no layer in src/CMakeLists.txt\n")
    continue()
  endif()
  if(source MATCHES "\\.ui$")
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "<header>[^<]+</header>")
    set(pattern ".*<header>([^<]+)</header>.*")
  else()
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    set(pattern "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*")
  endif()
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "${pattern}" "\\1" header "${line}")
    if(header MATCHES "/")
      set(target_path ${header})
    else()
      if(folder STREQUAL ".")
        set(target_path ${header})
      else()
        set(target_path ${folder}/${header})
      endif()
    endif()
    if(NOT EXISTS ${SOURCE_DIR}/${target_path})
      continue()
    endif()
    folder_of(header_folder ${target_path})
    set(header_layer "${owner_${header_folder}}")
    math(EXPR checked "${checked} + 1")
    if(header_layer STREQUAL "" OR NOT header_layer IN_LIST reach_${layer})
      string(APPEND faults "src/${source} (layer ${layer}) includes ${header} "
                           "(layer ${header_layer}), which ${layer} does not depend on\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes across the layer graph:\n${faults}")
endif()
message(STATUS "${checked} includes of the tree follow the layer graph")
