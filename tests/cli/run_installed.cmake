# Installs the build into a fresh prefix outside the source tree and runs the installed game
# headless from a folder of its own, with EDGEBALL_ASSETS unset, next to the built game (which
# reads the source tree). The installed text table gets one extra row, so the lobby's row count
# tells which table the game read; the log must name the installed asset folder.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/run)
set(prefix ${WORKDIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()

set(assets ${prefix}/share/edgeball/assets)
foreach(file bin/edgeball share/applications/edgeball.desktop share/icons/hicolor/scalable/apps/edgeball.svg
    share/edgeball/assets/settings/settings.json share/edgeball/assets/anim/player.json)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(EXISTS ${BUILD_DIR}/atlas/manifest.json AND NOT EXISTS ${assets}/atlas/manifest.json)
  message(FATAL_ERROR "the baked atlases of ${BUILD_DIR}/atlas are not installed")
endif()

file(READ ${assets}/text/localization.tsv table)
string(REGEX REPLACE "\n+$" "" table "${table}")
string(REGEX MATCH "[^\n]+$" lastRow "${table}")
file(WRITE ${assets}/text/localization.tsv "${table}\n${lastRow}\n")

file(WRITE ${WORKDIR}/run/lobby.script "scene Main\nframes 30\nscreenshot ${WORKDIR}/run/lobby.png\ndump\nquit\n")

# Where a mount namespace can be had (root, or user namespaces), the installed game runs with
# the source tree's assets hidden behind an empty folder, so any read that bypasses the
# installed folder fails and shows up as a complaint below.
file(MAKE_DIRECTORY ${WORKDIR}/empty)
set(hideSources "")
foreach(flags -m -rm)
  execute_process(COMMAND unshare ${flags} sh -c "mount --bind '${WORKDIR}/empty' '${SOURCE_ASSETS}'"
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    set(hideSources unshare ${flags} sh -c "mount --bind '${WORKDIR}/empty' '${SOURCE_ASSETS}' && exec \"$@\"" sh)
    break()
  endif()
endforeach()
if(NOT hideSources)
  message(STATUS "no mount namespace here: the source assets stay visible to the installed game")
endif()

# Runs one game binary on the lobby script; sets <name>_rows and <name>_log.
function(run_lobby binary name)
  set(data ${WORKDIR}/${name}-data)
  set(wrapper "")
  if(name STREQUAL "installed")
    set(wrapper ${hideSources})
  endif()
  execute_process(
    COMMAND ${wrapper} ${CMAKE_COMMAND} -E env --unset=EDGEBALL_ASSETS XDG_DATA_HOME=${data}
      ${binary} --headless --profile ${data}/profile.db --script lobby.script
    WORKING_DIRECTORY ${WORKDIR}/run
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} game exited with ${rc}: ${err}")
  endif()
  string(JSON scene GET "${out}" scene)
  if(NOT scene STREQUAL "Main")
    message(FATAL_ERROR "${name} game did not reach the lobby: ${scene}")
  endif()
  string(JSON rows GET "${out}" fields LanguageManager.rows)
  file(READ ${data}/edgeball/edgeball/edgeball.log log)
  set(${name}_rows ${rows} PARENT_SCOPE)
  set(${name}_log "${log}" PARENT_SCOPE)
endfunction()

run_lobby(${prefix}/bin/edgeball installed)
run_lobby(${BUILT} built)

file(REAL_PATH ${assets} realAssets)
string(FIND "${installed_log}" "assets from ${realAssets}\n" at)
if(at LESS 0)
  message(FATAL_ERROR "the installed game did not use ${realAssets}:\n${installed_log}")
endif()
math(EXPR expectedRows "${built_rows} + 1")
if(NOT installed_rows EQUAL expectedRows)
  message(FATAL_ERROR "installed game read ${installed_rows} text rows, the installed table has ${expectedRows}")
endif()
# Installed, the game complains about nothing it does not miss in the source tree too.
function(complaints log out)
  string(REGEX MATCH "assets from ([^\n]+)" _ "${log}")
  if(CMAKE_MATCH_1)
    string(REPLACE "${CMAKE_MATCH_1}" "<assets>" log "${log}")
  endif()
  string(REGEX MATCHALL "\\[(warning|error|critical)\\][^\n]*" lines "${log}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
complaints("${installed_log}" installedComplaints)
complaints("${built_log}" builtComplaints)
if(NOT installedComplaints STREQUAL builtComplaints)
  message(FATAL_ERROR "installed, the game complained:\n${installedComplaints}\nbuilt:\n${builtComplaints}")
endif()
if(NOT EXISTS ${WORKDIR}/run/lobby.png)
  message(FATAL_ERROR "the installed game wrote no screenshot")
endif()
file(REMOVE_RECURSE ${WORKDIR})
