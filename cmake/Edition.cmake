# moravel_add_edition(NAME)
#
# Builds the program moravel-NAME from the shared code and the content in
# editions/NAME/: edition.cmake (captions), TForm2.ui (the start dialog as
# designed for this edition) and P1.doc (the document; a build without it
# shows no document). Everything an edition changes is a compiled-in resource.
function(moravel_add_edition name)
  set(src ${PROJECT_SOURCE_DIR}/editions/${name})
  set(out ${CMAKE_BINARY_DIR}/editions/${name})
  include(${src}/edition.cmake)

  set(MAIN_CAPTION "${EDITION_MAIN_CAPTION}")
  configure_file(${PROJECT_SOURCE_DIR}/main_window/TForm1.ui.in ${out}/TForm1.ui @ONLY)

  set(entries
    "    <file alias=\"forms/TForm1.ui\">${out}/TForm1.ui</file>\n"
    "    <file alias=\"forms/TForm2.ui\">${src}/TForm2.ui</file>\n"
    "    <file alias=\"images/banner.gif\">${PROJECT_SOURCE_DIR}/start_dialog/images/banner.gif</file>\n")
  if(EXISTS ${src}/P1.doc)
    list(APPEND entries "    <file alias=\"resources/10/1049/P1\">${src}/P1.doc</file>\n")
  endif()
  string(CONCAT qrc "<RCC>\n  <qresource prefix=\"/\">\n" ${entries} "  </qresource>\n</RCC>\n")
  file(CONFIGURE OUTPUT ${out}/edition.qrc CONTENT "${qrc}")

  # Resources are read in place, so they must not be compressed.
  qt_add_resources(resource_sources ${out}/edition.qrc OPTIONS --no-compress)
  add_executable(moravel-${name} ${PROJECT_SOURCE_DIR}/app/main.cpp ${resource_sources})
  target_link_libraries(moravel-${name} PRIVATE moravel_app)
endfunction()
