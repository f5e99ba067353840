# The page: sixrooms.html with its .js, .wasm and packed .data in build/web/,
# its manifest, icons and service worker, each file also gzip- and brotli-packed.
# The scenario runner comes along for the page's ?run=FILE mode.
target_sources(sixrooms PRIVATE "${CMAKE_SOURCE_DIR}/src/tool/scenario.cpp" "${CMAKE_SOURCE_DIR}/src/tool/things.cpp")
set(_web_out "${CMAKE_SOURCE_DIR}/build/web")
set_target_properties(sixrooms PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${_web_out}")
# The assets as the page ships them (sounds made small); a change there relinks.
set(_web_assets "${CMAKE_BINARY_DIR}/web-assets")
set(_web_stamp "${CMAKE_BINARY_DIR}/web-assets.stamp")
add_custom_target(web_assets
  COMMAND python3 "${CMAKE_SOURCE_DIR}/tools/web/stage_assets.py" "${CMAKE_SOURCE_DIR}/assets" "${_web_assets}" "${_web_stamp}"
  BYPRODUCTS "${_web_stamp}"
  COMMENT "Staging the page's assets")
add_dependencies(sixrooms web_assets)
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
  "--preload-file=${_web_assets}@/assets"
  "--preload-file=${CMAKE_SOURCE_DIR}/tests/scenarios@/tests/scenarios"
  "--exclude-file=*.md")
set_property(TARGET sixrooms APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html" "${_web_stamp}")
add_custom_command(TARGET sixrooms POST_BUILD
  COMMAND python3 "${CMAKE_SOURCE_DIR}/tools/web/finish.py" "${_web_out}" "${CMAKE_SOURCE_DIR}/web"
  VERBATIM)
# sixrooms-tool is a desktop program.
set_target_properties(sixrooms-tool PROPERTIES EXCLUDE_FROM_ALL TRUE)
