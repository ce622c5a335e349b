# Stand-in unit fuzz target: arbitrary console bytes through the unit's session and request handlers.
sondrel_add_fuzzer(sim_session_fuzz
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/sim_session_fuzz.cpp
    LIBS sondrel_unit_core)
