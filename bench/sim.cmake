# Loopback figures against the stand-in unit (run as a child process from the stage folder): reading all
# 80 presets through the grabber beside the bare round trip of 80 request/answer pairs, and the console
# side's CPU while presets are read and while meters stream.
sondrel_add_bench(sim_transfer_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/sim_transfer_bench.cpp
    LIBS sondrel_unit_core sondrel_link)
target_compile_definitions(sim_transfer_bench PRIVATE SONDREL_STAGE_DIR="${SONDREL_STAGE_DIR}")
add_dependencies(sim_transfer_bench sondrel-unit)
