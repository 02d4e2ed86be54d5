# Copies the game of this folder to FOLDER/game, outside the engine's tree as a game's own project
# is, and builds it there in FOLDER/build, adding the engine from its folder: without sanitizers and
# unoptimised, to keep the second build of the engine short. Then runs it headless, and builds
# Tarvik in the same build to compare the two programs' sizes.
#   cmake -DENGINE=<engine source> -DFOLDER=<folder> -DGENERATOR=<generator> -DCC=<C compiler>
#         -DCXX=<C++ compiler> -DJOBS=<n> -P run.cmake

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status})")
  endif()
endfunction()

set(GAME ${FOLDER}/game)
set(BUILD ${FOLDER}/build)
file(REMOVE_RECURSE ${GAME})
file(COPY ${ENGINE}/tests/subproject/CMakeLists.txt ${ENGINE}/tests/subproject/main.cpp
     ${ENGINE}/tests/subproject/assets DESTINATION ${GAME})
run("Configuring the game" ${CMAKE_COMMAND} -S ${GAME} -B ${BUILD} -G ${GENERATOR}
    -DVELDERWICK_SOURCE_DIR=${ENGINE} -DCMAKE_BUILD_TYPE= -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX})
# The build folder is kept between runs, and the last run built Tarvik at its end: what the check
# below finds must be what this run's builds of the engine and the game made.
file(REMOVE ${BUILD}/velderwick/tarvik)
# The engine alone first, by the target README names for it.
run("Building the engine" ${CMAKE_COMMAND} --build ${BUILD} -j ${JOBS} --target velderwick_engine)
run("Building the game" ${CMAKE_COMMAND} --build ${BUILD} -j ${JOBS})

# The game's build holds neither Tarvik nor the engine's tests: it did not ask for them.
foreach(unasked velderwick/tarvik velderwick/tests)
  if(EXISTS ${BUILD}/${unasked})
    message(FATAL_ERROR "The game's build made ${unasked}, which it did not ask for")
  endif()
endforeach()

run("The game" ${BUILD}/square_game)

run("Building Tarvik" ${CMAKE_COMMAND} --build ${BUILD} -j ${JOBS} --target tarvik)
file(SIZE ${BUILD}/square_game game)
file(SIZE ${BUILD}/velderwick/tarvik tarvik)
file(SIZE ${ENGINE}/assets/music/powerhouse.ogg music)
message(STATUS "square_game ${game} bytes, tarvik ${tarvik} bytes, Tarvik's music ${music} bytes")
math(EXPR bound "${tarvik} - ${music}")
if(game GREATER bound)
  message(FATAL_ERROR "The game is not smaller than Tarvik by the size of Tarvik's music")
endif()
