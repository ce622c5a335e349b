# Filling the favorite panes of the preset library from a large favorites tree.
sondrel_add_bench(presets_panes_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/presets_panes_bench.cpp
    LIBS sondrel_ui)
target_include_directories(presets_panes_bench PRIVATE ${PROJECT_SOURCE_DIR})
