# The include folders of a library. Each library sees the headers of its own
# folders and of the libraries it links, and no others, so that an include
# against the layering fails to compile: its headers are linked, one by one,
# into an include folder of its own in the build tree (the include lines keep
# their paths from the top of the source tree, "platform/screen.h"), which it
# passes on to what links it.
#   talvor_headers(target folder...)   folders relative to the source tree
function(talvor_headers target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  foreach(folder ${ARGN})
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      file(MAKE_DIRECTORY ${root}/${folder})
      file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
    endforeach()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
