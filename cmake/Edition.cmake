# An edition is content only: editions/NAME/ holds edition.cmake (captions),
# TForm2.ui (the start dialog as designed for it) and P1.doc (the document).
# Everything it changes is compiled into the program as resources.

include(GNUInstallDirs)

# moravel_edition_resources(NAME OUT_VAR [WITHOUT_DOCUMENT] [DOCUMENT FILE])
# Sets OUT_VAR to the sources that compile NAME's resources into a target.
# WITHOUT_DOCUMENT leaves P1 out, as a build that lacks it would; DOCUMENT
# makes FILE the P1 instead of the edition's own, for tests that need a
# document whose pages they know.
function(moravel_edition_resources name out_var)
  cmake_parse_arguments(E "WITHOUT_DOCUMENT" "DOCUMENT" "" ${ARGN})
  set(src ${PROJECT_SOURCE_DIR}/editions/${name})
  set(out ${CMAKE_BINARY_DIR}/editions/${name})
  set(qrc_name edition_${name})
  set(document ${src}/P1.doc)
  if(E_DOCUMENT)
    set(document ${E_DOCUMENT})
    get_filename_component(document_tag ${E_DOCUMENT} NAME_WE)
    string(MAKE_C_IDENTIFIER ${document_tag} document_tag)
    set(out ${out}-${document_tag})
    set(qrc_name ${qrc_name}_${document_tag})
  endif()
  if(E_WITHOUT_DOCUMENT)
    set(out ${out}-without-document)
    set(qrc_name ${qrc_name}_without_document)
  endif()
  include(${src}/edition.cmake)

  set(MAIN_CAPTION "${EDITION_MAIN_CAPTION}")
  configure_file(${PROJECT_SOURCE_DIR}/main_window/TForm1.ui.in ${out}/TForm1.ui @ONLY)

  set(entries
    "    <file alias=\"forms/TForm1.ui\">${out}/TForm1.ui</file>\n"
    "    <file alias=\"forms/TForm2.ui\">${src}/TForm2.ui</file>\n"
    "    <file alias=\"images/banner.gif\">${PROJECT_SOURCE_DIR}/start_dialog/images/banner.gif</file>\n")
  if(EXISTS ${document} AND NOT E_WITHOUT_DOCUMENT)
    list(APPEND entries "    <file alias=\"resources/10/1049/P1\">${document}</file>\n")
  endif()
  string(CONCAT qrc "<RCC>\n  <qresource prefix=\"/\">\n" ${entries} "  </qresource>\n</RCC>\n")
  file(CONFIGURE OUTPUT ${out}/${qrc_name}.qrc CONTENT "${qrc}")

  # Resources are read in place, so they must not be compressed.
  qt_add_resources(sources ${out}/${qrc_name}.qrc OPTIONS --no-compress)
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

# moravel_add_edition(NAME): the program moravel-NAME, installed as install
# component NAME together with its menu entry packaging/moravel-NAME.desktop
# (what the editions share is installed by packaging/CMakeLists.txt).
function(moravel_add_edition name)
  moravel_edition_resources(${name} resources)
  add_executable(moravel-${name} ${PROJECT_SOURCE_DIR}/app/main.cpp ${resources})
  target_link_libraries(moravel-${name} PRIVATE moravel_app)
  install(TARGETS moravel-${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${name})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/moravel-${name}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT ${name})
  set_property(GLOBAL APPEND PROPERTY MORAVEL_EDITIONS ${name})
endfunction()
