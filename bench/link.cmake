# Link benchmarks: framing and dispatch throughput, applying a received SETTINGS_MSG, idle CPU of a link.
sondrel_add_bench(link_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/link_bench.cpp
    LIBS sondrel_link)
