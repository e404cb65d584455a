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
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${L_DEPS} ${L_LIBS})
    set_target_properties(${target} PROPERTIES AUTOUIC_SEARCH_PATHS "${uic_paths}")
    specan_use_pch(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${L_DEPS} ${L_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY SPECAN_LAYERS ${target})
endfunction()

# Maps a folder under src/ (or tests/, bench/) to its layer target name.
function(specan_layer_for_dir out dir)
  string(REPLACE "/" "_" name "${dir}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()
