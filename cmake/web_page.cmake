# The page: sixrooms.html with its .js, .wasm and packed .data in build/web/.
# The scenario runner comes along for the page's ?run=FILE mode.
target_sources(sixrooms PRIVATE "${CMAKE_SOURCE_DIR}/src/tool/scenario.cpp" "${CMAKE_SOURCE_DIR}/src/tool/things.cpp")
set(_web_out "${CMAKE_SOURCE_DIR}/build/web")
set_target_properties(sixrooms PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${_web_out}")
# Flags that hold a '$' go through a response file, untouched by any shell.
file(WRITE "${CMAKE_BINARY_DIR}/web-link.rsp"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
target_link_options(sixrooms PRIVATE
  "@${CMAKE_BINARY_DIR}/web-link.rsp"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  -sENVIRONMENT=web -sMINIFY_HTML=0 -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,addRunDependency,removeRunDependency
  -lidbfs.js
  "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--preload-file=${CMAKE_SOURCE_DIR}/tests/scenarios@/tests/scenarios"
  "--exclude-file=*.md")
set_property(TARGET sixrooms APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html")
# sixrooms-tool is a desktop program.
set_target_properties(sixrooms-tool PROPERTIES EXCLUDE_FROM_ALL TRUE)
