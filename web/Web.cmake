# The browser's build of the program (scripts/web-build): build/web/site is the static site, and
# stairclash_node.js the same program for node, which plays headless matches from the shell.
set(WEB_SITE ${CMAKE_CURRENT_BINARY_DIR}/site)
set(WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(WEB_FONT_SUBSET ${CMAKE_CURRENT_BINARY_DIR}/font/DejaVuSans.ttf)
# The game shows only what its own texts and level files spell; the font keeps those glyphs.
add_custom_command(OUTPUT ${WEB_FONT_SUBSET}
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/web/subset-font ${WEB_FONT} ${WEB_FONT_SUBSET} ${CMAKE_CURRENT_SOURCE_DIR}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/subset-font ${APP_SOURCES} ${BACKEND_SOURCES} ${GAME_SOURCES}
  COMMENT "Keeping the font's glyphs the game shows")
add_custom_target(web_font DEPENDS ${WEB_FONT_SUBSET})

# The link optimises for size: as fast as for speed here, and smaller. SDL's audio needs two of
# emscripten's library functions; their names start with $, which no build tool passes through
# unharmed, so they come from a file.
set(WEB_COMMON_LINK -Os -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/library-functions.json)
# EM_ASM's arguments are $0, $1...
target_compile_options(backend PRIVATE -Wno-dollar-in-identifier-extension)
set_target_properties(stairclash PROPERTIES SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE} OUTPUT_NAME stairclash)
add_dependencies(stairclash web_font)
target_link_options(stairclash PRIVATE ${WEB_COMMON_LINK} -sENVIRONMENT=web -lidbfs.js -sMINIFY_HTML=0
  "SHELL:--shell-file ${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@${CMAKE_CURRENT_SOURCE_DIR}/assets"
  "SHELL:--preload-file ${WEB_FONT_SUBSET}@${WEB_FONT}"
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"addRunDependency\",\"removeRunDependency\"]")
# The site's other files are finished after the link, so a change to them links again.
set_property(TARGET stairclash APPEND PROPERTY LINK_DEPENDS ${WEB_FONT_SUBSET})
foreach(file shell.html page.js manifest.webmanifest icon.svg finish-site)
  set_property(TARGET stairclash APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/${file})
endforeach()
# The page, its manifest and icon beside the program, the sizes the loading bar counts, and
# precompressed copies for servers that send them.
add_custom_command(TARGET stairclash POST_BUILD
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/web/finish-site ${CMAKE_CURRENT_SOURCE_DIR}/web ${WEB_SITE}
  VERBATIM)

add_executable(stairclash_node ${APP_SOURCES})
target_link_libraries(stairclash_node PRIVATE game engine backend CLI11::CLI11)
target_compile_options(stairclash_node PRIVATE ${STAIRCLASH_WARNINGS})
target_link_options(stairclash_node PRIVATE ${WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/node-pre.js")
set_target_properties(stairclash_node PROPERTIES SUFFIX .js)
