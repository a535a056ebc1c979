# The layers inside src/views/, lowest first: a file includes from its own folder and the folders
# below it, never from one above, and never the shell (the files directly in src/). The build runs
# this over every file of src/views/ whenever one of them changes (CMakeLists.txt) and stops at the
# first upward include, naming the file and its line:
#   cmake -DSOURCE_DIR=<the source tree> -P cmake/view_layers.cmake
set(layers widget themes pages)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "view_layers.cmake: SOURCE_DIR is not set")
endif()
set(views ${SOURCE_DIR}/src/views)
file(GLOB_RECURSE files RELATIVE ${views} ${views}/*.h ${views}/*.cpp)

set(faults)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" layer "${file}")
  list(FIND layers "${layer}" rank)
  if(rank LESS 0)
    list(APPEND faults "src/views/${file}: lies in no layer (${layers})")
    continue()
  endif()
  # Every include, in quotes or angle brackets, is taken where the compiler finds it: beside the
  # including file (quotes only), else under src/; what lies in neither is the toolkit's.
  get_filename_component(folder ${views}/${file} DIRECTORY)
  file(STRINGS ${views}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" included "${line}")
    set(found "")
    if(line MATCHES "include[ \t]*\"" AND EXISTS ${folder}/${included})
      get_filename_component(found ${folder}/${included} ABSOLUTE)
    elseif(EXISTS ${SOURCE_DIR}/src/${included})
      get_filename_component(found ${SOURCE_DIR}/src/${included} ABSOLUTE)
    endif()
    if(NOT found)
      continue()
    endif()
    file(RELATIVE_PATH path ${SOURCE_DIR}/src ${found})
    if(path MATCHES "^views/([^/]+)/")
      list(FIND layers "${CMAKE_MATCH_1}" includedRank)
      if(includedRank GREATER rank)
        list(APPEND faults "src/views/${file}: ${layer}/ includes ${included}, a layer above it")
      endif()
    elseif(NOT path MATCHES "/")
      list(APPEND faults "src/views/${file}: includes the shell's ${included}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  list(JOIN layers " < " order)
  message(FATAL_ERROR "Upward includes in src/views/ (${order} < the shell):\n  ${text}\n"
                      "Move what the lower file needs down a layer (src/views/README.md).")
endif()
