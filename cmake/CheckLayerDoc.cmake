# Fails when the layer graph written in docs/architecture.md is not the one
# src/CMakeLists.txt declares, and prints the lines the page should hold.
#
#   cmake -DGRAPH=<build>/layergraph.cmake -DDOC=<docs/architecture.md> -P CheckLayerDoc.cmake
#
# The page holds the graph between the lines "<!-- layer graph -->" and
# "<!-- end of layer graph -->", one layer a line, named by its folder under
# src/ and followed by the layers it names directly.
cmake_minimum_required(VERSION 3.16)
include(${GRAPH})

function(folder_name out layer)
  list(GET SPECAN_LAYER_${layer}_FOLDERS 0 folder)
  if(folder STREQUAL ".")
    set(folder "app (src/*.cpp)")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# The graph from the top down, as a reader meets it.
set(expected "")
set(layers ${SPECAN_GRAPH_LAYERS})
list(REVERSE layers)
foreach(layer IN LISTS layers)
  folder_name(name ${layer})
  set(deps "")
  foreach(dep IN LISTS SPECAN_LAYER_${layer}_DEPS)
    folder_name(dep_name ${dep})
    list(APPEND deps "${dep_name}")
  endforeach()
  if(deps)
    list(JOIN deps ", " dep_text)
  else()
    set(dep_text "(Qt and the system only)")
  endif()
  string(LENGTH "${name}" width)
  math(EXPR pad "22 - ${width}")
  if(pad LESS 1)
    set(pad 1)
  endif()
  string(REPEAT " " ${pad} spaces)
  string(APPEND expected "    ${name}${spaces}-> ${dep_text}\n")
endforeach()

file(READ ${DOC} page)
string(FIND "${page}" "<!-- layer graph -->\n" begin)
string(FIND "${page}" "<!-- end of layer graph -->" end)
if(begin EQUAL -1 OR end EQUAL -1 OR end LESS begin)
  message(FATAL_ERROR "${DOC} has no block between \"<!-- layer graph -->\" and \"<!-- end of layer graph -->\"")
endif()
string(LENGTH "<!-- layer graph -->\n" marker)
math(EXPR begin "${begin} + ${marker}")
math(EXPR length "${end} - ${begin}")
string(SUBSTRING "${page}" ${begin} ${length} written)
# The block sits in a fenced code block of its own.
string(REGEX REPLACE "^```\n" "" written "${written}")
string(REGEX REPLACE "```\n$" "" written "${written}")
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "The layer graph in ${DOC} is not the build's. It should read:\n"
                      "```\n${expected}```\n")
endif()
