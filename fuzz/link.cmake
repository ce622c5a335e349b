# Link fuzz target: arbitrary received bytes through the receive state machine into every handler.
sondrel_add_fuzzer(link_feed_fuzz
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/link_feed_fuzz.cpp
    LIBS sondrel_link)
