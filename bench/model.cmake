# Parameter model: table search, by-id stores with a change callback, texts, checksums, applying a
# processor's 96 received values.
sondrel_add_bench(model_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/model_bench.cpp LIBS sondrel_model)
