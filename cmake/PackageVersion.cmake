# The version the packages, the changelog and the software-centre metadata
# carry. project() holds the release number; the changelog must open with that
# release. A build from a git checkout whose HEAD is not the release's tag
# (vX.Y.Z) is a development build, and its version names the revision, so that
# packages built from different commits never pass for one another:
#   X.Y.Z~gitYYYYMMDD.REV  before the release is tagged (sorts below X.Y.Z),
#   X.Y.Z+gitYYYYMMDD.REV  after it (sorts above X.Y.Z).

# moravel_package_version(CHANGELOG SOURCE)
# CHANGELOG is the changelog as configured, SOURCE the file it came from.
# Sets, in the caller's scope:
#   MORAVEL_PACKAGE_VERSION   the version described above;
#   MORAVEL_RELEASE_TIMESTAMP seconds since the epoch: the changelog's date for
#                             a release, the commit's date for a development build;
#   MORAVEL_RELEASE_DATE      the same as YYYY-MM-DD;
#   MORAVEL_REVISION          the abbreviated commit, empty for a release.
function(moravel_package_version changelog source)
  foreach(field Version Timestamp)
    execute_process(COMMAND dpkg-parsechangelog -l ${changelog} -S ${field}
                    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    set(changelog_${field} "${value}")
  endforeach()
  if(NOT changelog_Version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${source} opens with version ${changelog_Version}, project() says "
                        "${PROJECT_VERSION}: give the new version its changelog entry.")
  endif()
  set(version ${PROJECT_VERSION})
  set(timestamp ${changelog_Timestamp})
  set(revision "")

  find_package(Git QUIET)
  if(Git_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse HEAD
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    RESULT_VARIABLE not_a_checkout OUTPUT_VARIABLE head
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(Git_FOUND AND NOT not_a_checkout)
    set(tag v${PROJECT_VERSION})
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse -q --verify "refs/tags/${tag}^{commit}"
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE tagged OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT tagged STREQUAL head)
      execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct%n%h HEAD
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                      OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                      COMMAND_ERROR_IS_FATAL ANY)
      string(REPLACE "\n" ";" commit "${commit}")
      list(GET commit 0 timestamp)
      list(GET commit 1 revision)
      set(after "~")
      if(tagged)
        execute_process(COMMAND ${GIT_EXECUTABLE} merge-base --is-ancestor ${tag} HEAD
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} RESULT_VARIABLE not_released)
        if(NOT not_released)
          set(after "+")
        endif()
      endif()
      moravel_utc_date(${timestamp} "%Y%m%d" day)
      set(version "${PROJECT_VERSION}${after}git${day}.${revision}")
    endif()
    # A commit or a checkout changes the version, so it configures anew.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --git-path HEAD --symbolic-full-name HEAD
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE refs OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REPLACE "\n" ";" refs "${refs}")
    list(GET refs 0 head_file)
    set(watched ${head_file})
    list(LENGTH refs count)
    if(count GREATER 1)
      list(GET refs 1 branch)
      execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --git-path ${branch}
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                      OUTPUT_VARIABLE branch_file OUTPUT_STRIP_TRAILING_WHITESPACE)
      list(APPEND watched ${branch_file})
    endif()
    foreach(file ${watched})
      cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
      if(EXISTS ${file})
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
      endif()
    endforeach()
  endif()

  moravel_utc_date(${timestamp} "%Y-%m-%d" date)
  set(MORAVEL_PACKAGE_VERSION ${version} PARENT_SCOPE)
  set(MORAVEL_RELEASE_TIMESTAMP ${timestamp} PARENT_SCOPE)
  set(MORAVEL_RELEASE_DATE ${date} PARENT_SCOPE)
  set(MORAVEL_REVISION "${revision}" PARENT_SCOPE)
endfunction()

# moravel_write_changelog(RELEASED OUT): the changelog RELEASED as this build
# ships it, written to OUT (only when it changes). A development build rewrites
# the top entry as a snapshot of what the next release will hold, in the manner
# of gbp dch --snapshot: its version, a note naming the revision, and the
# commit's date. Needs moravel_package_version() first.
function(moravel_write_changelog released out)
  file(READ ${released} changelog)
  if(MORAVEL_REVISION)
    moravel_utc_date(${MORAVEL_RELEASE_TIMESTAMP} "%a, %d %b %Y %H:%M:%S +0000" snapshot_date)
    string(REGEX REPLACE "^([a-z0-9.+-]+) \\([^)]*\\) [^;]*;" "\\1 (${MORAVEL_PACKAGE_VERSION}) UNRELEASED;"
           changelog "${changelog}")
    string(FIND "${changelog}" "\n\n" body)
    math(EXPR body "${body} + 2")
    string(SUBSTRING "${changelog}" 0 ${body} head)
    string(SUBSTRING "${changelog}" ${body} -1 rest)
    string(FIND "${rest}" "\n -- " trailer)
    string(SUBSTRING "${rest}" 0 ${trailer} changes)
    string(SUBSTRING "${rest}" ${trailer} -1 rest)
    string(REGEX REPLACE "^\n -- ([^\n]*>)  [^\n]*" "\n -- \\1  ${snapshot_date}" rest "${rest}")
    set(changelog "${head}  * Development build of revision ${MORAVEL_REVISION}.\n${changes}${rest}")
  endif()
  file(WRITE ${out}.new "${changelog}")
  file(COPY_FILE ${out}.new ${out} ONLY_IF_DIFFERENT)
endfunction()

# moravel_utc_date(SECONDS FORMAT OUT_VAR): SECONDS since the epoch, as
# date(1) formats it in UTC.
function(moravel_utc_date seconds format out_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -d @${seconds} +${format}
                  OUTPUT_VARIABLE text OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  set(${out_var} ${text} PARENT_SCOPE)
endfunction()
