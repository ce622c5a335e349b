# Skin engine: loading a skin of about 150 objects and label skins of 150 and 10,000 objects,
# painting the first whole at scale 1 and 1.5, and repainting one small invalidated rectangle.
sondrel_add_bench(skin_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_bench.cpp LIBS sondrel_skin)
