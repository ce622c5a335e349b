# The shipped default skin: unpacking and loading default.skin, and painting the whole face at
# scale 1 and at device pixel ratio 2 (the 2x pictures).
sondrel_add_bench(default_skin_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/default_skin_bench.cpp LIBS sondrel_skin)
target_compile_definitions(default_skin_bench PRIVATE SONDREL_STAGE_DIR="${SONDREL_STAGE_DIR}")
add_dependencies(default_skin_bench default_skin)
