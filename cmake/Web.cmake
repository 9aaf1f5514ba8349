# The browser build (preset `web`, emscripten): the game against the libraries that
# scripts/web-deps.sh builds, the same sources as the desktop but for the platform parts
# that have web counterparts in src/platform/web, and a static site in build/web/site.
set(EDGEBALL_WEB_PREFIX ${CMAKE_SOURCE_DIR}/build/web-deps/prefix CACHE PATH "Libraries built by scripts/web-deps.sh")
# The atlases baked by a desktop build (the bake is a desktop program): the release build's,
# else the test build's.
set(EDGEBALL_WEB_ATLAS_DEFAULT ${CMAKE_SOURCE_DIR}/build/release/atlas)
if(NOT EXISTS ${EDGEBALL_WEB_ATLAS_DEFAULT}/manifest.json AND EXISTS ${CMAKE_SOURCE_DIR}/build/test/atlas/manifest.json)
  set(EDGEBALL_WEB_ATLAS_DEFAULT ${CMAKE_SOURCE_DIR}/build/test/atlas)
endif()
set(EDGEBALL_WEB_ATLAS ${EDGEBALL_WEB_ATLAS_DEFAULT} CACHE PATH "Atlases baked by a desktop build")
set(EDGEBALL_BUILD_DATE "20261224" CACHE STRING "Build date, yyyymmdd")
if(NOT EXISTS ${EDGEBALL_WEB_PREFIX}/.built)
  message(FATAL_ERROR "No web libraries in ${EDGEBALL_WEB_PREFIX}: run scripts/web-deps.sh first")
endif()
if(NOT EXISTS ${EDGEBALL_WEB_ATLAS}/manifest.json)
  message(FATAL_ERROR "No baked atlases in ${EDGEBALL_WEB_ATLAS}: build the release (or test) preset first")
endif()

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS src/*.cpp)
# Desktop-only parts: the entry point, libcurl, SNTP (glibc's asynchronous name lookup), fontconfig.
list(REMOVE_ITEM WEB_SOURCES
  ${CMAKE_SOURCE_DIR}/src/main.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/net/CurlHttp.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/net/SntpTime.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/net/PlatformNet.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/sdl/FontconfigFiles.cpp)

set(EDGEBALL_WEB_WARNINGS -Wall -Wextra -Wpedantic -Wconversion -Wno-sign-conversion)
add_executable(edgeball ${WEB_SOURCES})
set_target_properties(edgeball PROPERTIES OUTPUT_NAME edgeball SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
target_include_directories(edgeball PRIVATE src ${EDGEBALL_WEB_PREFIX}/include ${EDGEBALL_WEB_PREFIX}/include/SDL2)
target_compile_options(edgeball PRIVATE ${EDGEBALL_WEB_WARNINGS} -fwasm-exceptions)
target_compile_definitions(edgeball PRIVATE
  EDGEBALL_ASSET_DIR="/assets" EDGEBALL_ATLAS_DIR="/assets/atlas" EDGEBALL_VERSION="${PROJECT_VERSION}"
  FMT_HEADER_ONLY)
set_source_files_properties(src/progression/NetTimeFun.cpp PROPERTIES
  COMPILE_DEFINITIONS EDGEBALL_BUILD_DATE=${EDGEBALL_BUILD_DATE})
# What runs when a scene is built or a panel tapped (scenes, panels, shops, profile, texts,
# store, network) is built for size: 65 KB less compressed code. The per-frame paths (painter,
# node tree, rally, match) stay built for speed.
foreach(dir ads equipment profile progression scenes text ui platform/automation platform/net platform/store)
  file(GLOB WEB_SMALL_SOURCES CONFIGURE_DEPENDS src/${dir}/*.cpp)
  set_source_files_properties(${WEB_SMALL_SOURCES} PROPERTIES COMPILE_OPTIONS -Os)
endforeach()

# Static archives by full path: -lSDL2_mixer and friends would pick emscripten's ports,
# which download.
foreach(lib SDL2_mixer SDL2_image SDL2_ttf harfbuzz freetype png16 z SDL2 sqlite3)
  target_link_libraries(edgeball PRIVATE ${EDGEBALL_WEB_PREFIX}/lib/lib${lib}.a)
endforeach()

# The fonts: the CJK face cut to the characters of the text table, the Latin, Cyrillic and
# Vietnamese face likewise (there is no fontconfig in a browser).
set(WEB_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
add_custom_command(
  OUTPUT ${WEB_FONT_DIR}/cjk.otf ${WEB_FONT_DIR}/latin.ttf
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/subset_fonts.py
    --text ${CMAKE_SOURCE_DIR}/assets/text/localization.tsv --out ${WEB_FONT_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/subset_fonts.py ${CMAKE_SOURCE_DIR}/assets/text/localization.tsv
  COMMENT "Cutting the bundled fonts to the characters of the text table"
  VERBATIM)
add_custom_target(edgeball_web_fonts DEPENDS ${WEB_FONT_DIR}/cjk.otf ${WEB_FONT_DIR}/latin.ttf)
add_dependencies(edgeball edgeball_web_fonts)

# The atlas pages in palettes for the download (pngquant), or as baked where it is missing.
find_program(PNGQUANT pngquant)
file(GLOB WEB_ATLAS_PAGES CONFIGURE_DEPENDS ${EDGEBALL_WEB_ATLAS}/*.png)
if(PNGQUANT)
  set(WEB_ATLAS ${CMAKE_BINARY_DIR}/atlas)
  add_custom_command(
    OUTPUT ${WEB_ATLAS}/manifest.json
    COMMAND bash ${CMAKE_SOURCE_DIR}/web/quantize_atlas.sh ${EDGEBALL_WEB_ATLAS} ${WEB_ATLAS}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/quantize_atlas.sh ${EDGEBALL_WEB_ATLAS}/manifest.json ${WEB_ATLAS_PAGES}
    COMMENT "Cutting the atlas pages to palettes for the download"
    VERBATIM)
  add_custom_target(edgeball_web_atlas DEPENDS ${WEB_ATLAS}/manifest.json)
  add_dependencies(edgeball edgeball_web_atlas)
else()
  set(WEB_ATLAS ${EDGEBALL_WEB_ATLAS})
endif()

# The sounds re-encoded smaller for the download (Vorbis tools), or as they are.
find_program(OGGENC oggenc)
find_program(OGGDEC oggdec)
file(GLOB WEB_SOUND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sound/*)
if(OGGENC AND OGGDEC)
  set(WEB_SOUND ${CMAKE_BINARY_DIR}/sound)
  add_custom_command(
    OUTPUT ${WEB_SOUND}/.made
    COMMAND bash ${CMAKE_SOURCE_DIR}/web/compress_sounds.sh ${CMAKE_SOURCE_DIR}/assets/sound ${WEB_SOUND}
    COMMAND ${CMAKE_COMMAND} -E touch ${WEB_SOUND}/.made
    DEPENDS ${CMAKE_SOURCE_DIR}/web/compress_sounds.sh ${WEB_SOUND_SOURCES}
    COMMENT "Re-encoding the sounds for the download"
    VERBATIM)
  add_custom_target(edgeball_web_sound DEPENDS ${WEB_SOUND}/.made)
  add_dependencies(edgeball edgeball_web_sound)
else()
  set(WEB_SOUND ${CMAKE_SOURCE_DIR}/assets/sound)
endif()

# What the game reads at run time, packed into edgeball.data and mounted at /assets.
set(WEB_PRELOAD
  "${WEB_ATLAS}@/assets/atlas"
  "${WEB_SOUND}@/assets/sound"
  "${CMAKE_SOURCE_DIR}/assets/text@/assets/text"
  "${CMAKE_SOURCE_DIR}/assets/settings@/assets/settings"
  "${CMAKE_SOURCE_DIR}/assets/anim@/assets/anim"
  "${WEB_FONT_DIR}@/assets/fonts")
set(WEB_LINK_OPTIONS -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sFETCH=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  # SDL's audio needs these two JS helpers; a file keeps their '$' away from the shell.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
  "SHELL:--exclude-file '*/raster/*'" "SHELL:--exclude-file '*/.made'")
foreach(item ${WEB_PRELOAD})
  list(APPEND WEB_LINK_OPTIONS "SHELL:--preload-file ${item}")   # SHELL: keeps the repeated flag
endforeach()
target_link_options(edgeball PRIVATE ${WEB_LINK_OPTIONS})
file(GLOB WEB_ASSET_FILES CONFIGURE_DEPENDS assets/text/* assets/settings/* assets/anim/*)
list(APPEND WEB_ASSET_FILES ${WEB_SOUND_SOURCES} ${WEB_ATLAS_PAGES} ${WEB_ATLAS}/manifest.json ${WEB_FONT_DIR}/cjk.otf)
set_property(TARGET edgeball APPEND PROPERTY LINK_DEPENDS ${WEB_ASSET_FILES})

# The page around the game.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS web/*.html web/*.js web/*.css)
add_custom_target(edgeball_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_PAGE_FILES} ${CMAKE_BINARY_DIR}/site
  COMMENT "Copying the page" VERBATIM)
