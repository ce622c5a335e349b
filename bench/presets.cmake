# The preset library against the stand-in unit: copying all 80 presets into the clipboard through the
# processor pane beside the grabber's bare 80 reads, and refilling the pane's 80 rows.
sondrel_add_bench(presets_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/presets_bench.cpp
    LIBS sondrel_ui sondrel_resources)
target_include_directories(presets_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(presets_bench PRIVATE SONDREL_STAGE_DIR="${SONDREL_STAGE_DIR}")
add_dependencies(presets_bench sondrel-unit)
