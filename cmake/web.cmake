# The WebAssembly build (emscripten): the same engine, frame, rooms and scene
# files, drawn into a canvas. Libraries come from the prefix tools/web.sh builds.
set(SIXROOMS_TESTS OFF CACHE BOOL "" FORCE)
set(SIXROOMS_BENCH OFF CACHE BOOL "" FORCE)
set(SIXROOMS_FUZZ OFF CACHE BOOL "" FORCE)

# libc++ 13 ships only <experimental/coroutine>; this folder gives <coroutine>.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# find_package (yaml-cpp) looks in the prefix.
list(APPEND CMAKE_PREFIX_PATH "${SIXROOMS_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${SIXROOMS_WEB_PREFIX}")

# The SDL family as the same targets the desktop gets from pkg-config (the
# prefix's static archives; SDL2_image's own config would ask for PNG and
# JPEG libraries that its built-in decoders do not need).
set(_web_lib "${SIXROOMS_WEB_PREFIX}/lib")
set(_web_inc "${SIXROOMS_WEB_PREFIX}/include" "${SIXROOMS_WEB_PREFIX}/include/SDL2")
foreach(t SDL2 SDL2_IMAGE SDL2_MIXER SDL2_TTF LIBYAML)
  add_library(PkgConfig::${t} INTERFACE IMPORTED)
  set_target_properties(PkgConfig::${t} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_web_inc}")
endforeach()
set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES "${_web_lib}/libSDL2.a")
set_target_properties(PkgConfig::SDL2_IMAGE PROPERTIES INTERFACE_LINK_LIBRARIES "${_web_lib}/libSDL2_image.a;PkgConfig::SDL2")
set_target_properties(PkgConfig::SDL2_MIXER PROPERTIES INTERFACE_LINK_LIBRARIES "${_web_lib}/libSDL2_mixer.a;PkgConfig::SDL2")
set_target_properties(PkgConfig::SDL2_TTF PROPERTIES
  INTERFACE_LINK_LIBRARIES "${_web_lib}/libSDL2_ttf.a;${_web_lib}/libfreetype.a;PkgConfig::SDL2")
set_target_properties(PkgConfig::LIBYAML PROPERTIES INTERFACE_LINK_LIBRARIES "${_web_lib}/libyaml.a")
