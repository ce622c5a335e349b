# Storage benchmarks: preset file read/write, parameter map load, package build/install.
foreach(subject preset sgmap package)
    sondrel_add_bench(storage_${subject}_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/storage_${subject}_bench.cpp
        LIBS sondrel_storage)
    target_compile_definitions(storage_${subject}_bench PRIVATE SONDREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endforeach()
