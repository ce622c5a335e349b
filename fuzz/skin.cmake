# Skin fuzz targets: "skin.xml" from outside into a bench, and packed ".skin" files into a folder.
foreach(subject parser unpacker)
    sondrel_add_fuzzer(skin_${subject}_fuzz
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_${subject}_fuzz.cpp
        LIBS sondrel_skin)
endforeach()
