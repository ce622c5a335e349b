# sondrel-tool backup of all 80 presets of the stand-in unit, beside the grabber's bare 80-preset read.
sondrel_add_bench(tool_backup_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tool_backup_bench.cpp
    LIBS sondrel_unit_core sondrel_link sondrel_storage)
target_compile_definitions(tool_backup_bench PRIVATE SONDREL_STAGE_DIR="${SONDREL_STAGE_DIR}"
    SONDREL_TOOL="$<TARGET_FILE:sondrel-tool>")
add_dependencies(tool_backup_bench sondrel-unit sondrel-tool)
