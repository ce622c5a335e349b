# Storage fuzz targets: every file format read from outside the console.
foreach(subject preset package factory config sgmap)
    sondrel_add_fuzzer(storage_${subject}_fuzz
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/storage_${subject}_fuzz.cpp
        LIBS sondrel_storage)
endforeach()
