# Headers are included by their path from the project root
# ("platform/ole/Variant.h"), but the root itself is on no target's include
# path. Each library instead gets an include root of its own in the build tree
# that holds links to its own headers only, and passes it on to whatever links
# it. A target that includes a header of a library it does not link therefore
# fails to compile, rather than building by chance.

# moravel_headers(TARGET [HEADERS FILE...] [EXCLUDE FILE...])
# Publishes TARGET's headers: the named ones, or else every header in the
# current folder (not in its subfolders, which belong to libraries of their
# own), less the excluded ones.
function(moravel_headers target)
  cmake_parse_arguments(H "" "" "HEADERS;EXCLUDE" ${ARGN})
  if(H_HEADERS)
    set(headers ${H_HEADERS})
  else()
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  if(H_EXCLUDE)
    list(REMOVE_ITEM headers ${H_EXCLUDE})
  endif()

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  # Rebuilt on every configure, so that a removed header is gone here too.
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(header ${headers})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${folder}/${header} SYMBOLIC)
  endforeach()

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
