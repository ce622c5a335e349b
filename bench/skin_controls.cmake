# Meter updates at the unit's meter rate: set_levels plus the repaint of the bars.
sondrel_add_bench(skin_controls_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_controls_bench.cpp LIBS sondrel_skin)
