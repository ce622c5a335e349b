# The change journal: a storm through the recorder beside no journal, the window's first page of a
# 1,000,000-entry journal, growth on disk.
sondrel_add_bench(journal_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/journal_bench.cpp
    LIBS sondrel_journal)
