# Every header of the engine's layers compiles alone: each gets a generated unit of its own that
# includes it twice (the second time tries its guard), built with the project's flags against the
# layers' include folders and usage requirements. A header that leans on what its includer happened
# to include first fails the build. Beside them, the units under tests/headers/ each include one
# header only and call what it declares, using what the calls return.
file(GLOB_RECURSE VELDER_CHECKED_HEADERS CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
     ${PROJECT_SOURCE_DIR}/runtime/*.h ${PROJECT_SOURCE_DIR}/platform/*.h ${PROJECT_SOURCE_DIR}/velder/*.h)
file(GLOB_RECURSE VELDER_HEADER_CALLS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/headers/*.cpp)

set(VELDER_HEADER_UNITS)
foreach(header IN LISTS VELDER_CHECKED_HEADERS)
  set(unit ${CMAKE_CURRENT_BINARY_DIR}/header_check/${header}.cpp)
  file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n#include \"${header}\"\n")
  list(APPEND VELDER_HEADER_UNITS ${unit})
endforeach()

add_library(header_check OBJECT ${VELDER_HEADER_UNITS} ${VELDER_HEADER_CALLS})
target_link_libraries(header_check PRIVATE velderwick)
