# Console benchmarks on X (an Xvfb of their own) and offscreen: start-up to the first painted skin beside a
# minimal Qt window of the same size, CPU of the running console connected (meters at 10 Hz) and idle off
# line, CPU and frames during a storm of unit changes. The console and the minimal window run as child
# processes; the minimal window and the console's "--quit-after-first-paint" report their first paint on
# standard output, app_bench_console_paint every paint.
add_executable(app_bench_minimal_window ${CMAKE_CURRENT_LIST_DIR}/app_minimal_window.cpp)
target_link_libraries(app_bench_minimal_window PRIVATE Qt6::Widgets)
add_executable(app_bench_console_paint ${CMAKE_CURRENT_LIST_DIR}/app_console_paint.cpp
    ${PROJECT_SOURCE_DIR}/src/resources/resources.qrc)
target_link_libraries(app_bench_console_paint PRIVATE sondrel_ui)
foreach(t app_bench_minimal_window app_bench_console_paint)
    sondrel_warnings(${t})
    set_target_properties(${t} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endforeach()

sondrel_add_bench(app_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/app_bench.cpp
    LIBS sondrel_ui)
target_include_directories(app_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(app_bench PRIVATE
    SONDREL_STAGE_DIR="${SONDREL_STAGE_DIR}"
    SONDREL_BENCH_DIR="${CMAKE_BINARY_DIR}/bench"
    SONDREL_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
add_dependencies(app_bench app_bench_minimal_window app_bench_console_paint sondrel sondrel-unit sondrel_sgmap
    default_skin)
