# Control groups on a skin holding every object the Main, Preset and Tweak groups name: switching the
# processor (select, refresh of all groups, repaint of the whole skin), one meter block from meter_data to
# repainted pixels, one tweak step through the largest table of the shipped parameter map.
sondrel_add_bench(groups_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/groups_bench.cpp LIBS sondrel_ui)
target_compile_definitions(groups_bench PRIVATE
    SONDREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SONDREL_STAGE_DIR="${SONDREL_STAGE_DIR}")
add_dependencies(groups_bench sondrel_sgmap)
