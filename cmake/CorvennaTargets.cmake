# corvenna_subsystem(<target> <folder> <deps...>)
# A static library of every .cpp in src/<folder> except widgets and dialogs;
# skipped while the folder is empty.
function(corvenna_subsystem target folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  # Widgets and dialogs go into corvenna_ui (src/app/CMakeLists.txt), never into the core.
  list(FILTER srcs EXCLUDE REGEX "_(dlg|panel|widget)\\.cpp$")
  if(NOT srcs)
    return()
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  set(deps)
  foreach(d ${ARGN})
    if(TARGET ${d} OR d MATCHES "::")
      list(APPEND deps ${d})
    endif()
  endforeach()
  target_link_libraries(${target} PUBLIC ${deps} Qt6::Core Qt6::Gui)
endfunction()

# corvenna_test(<name> <folder> <libs...>): one GoogleTest executable per tests/<folder>.
function(corvenna_test name folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    CORVENNA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    CORVENNA_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
