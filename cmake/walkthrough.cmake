# The walkthrough page, made from the rooms' hint tables at every build:
# beside the desktop game (which opens it from its own folder) and in the
# web build's folder (the page opens it in a new tab).
find_package(Python3 COMPONENTS Interpreter)

function(sixrooms_walkthrough_page out_dir)
  if(NOT Python3_Interpreter_FOUND)
    message(WARNING "no Python 3: the walkthrough page is not built")
    return()
  endif()
  file(GLOB _rooms CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/scenes/Room[1-6].yaml")
  set(_page "${out_dir}/walkthrough.html")
  add_custom_command(
    OUTPUT "${_page}"
    COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/walkthrough/page.py" "${CMAKE_SOURCE_DIR}/assets" "${_page}"
    DEPENDS "${CMAKE_SOURCE_DIR}/tools/walkthrough/page.py" ${_rooms} "${CMAKE_SOURCE_DIR}/assets/scenes/RoomSelect.yaml"
    COMMENT "Walkthrough page from the rooms' hints"
    VERBATIM)
  add_custom_target(walkthrough_page ALL DEPENDS "${_page}")
  add_dependencies(sixrooms walkthrough_page)  # a build of the game alone brings it too
  set(SIXROOMS_WALKTHROUGH_PAGE "${_page}" PARENT_SCOPE)
endfunction()
