# Compiler settings shared by every target, and the helpers the sub-folders use to declare
# their libraries and tests.

add_compile_options(-Wall -Wextra -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports -Wrestrict on plain std::string concatenation when optimising (GCC bug
  # 105329, a false positive inside libstdc++).
  add_compile_options(-Wno-restrict)
endif()
if(WIN32)
  # Static runtime: quilvesp.exe needs no DLL beside it but the system's.
  add_link_options(-static -static-libgcc -static-libstdc++)
  add_compile_definitions(WINVER=0x0501 _WIN32_WINNT=0x0501 _WIN32_IE=0x0600)
  # Release programs ship without their symbol tables: they are most of the file's size.
  add_link_options($<$<CONFIG:Release>:-s>)
  # Optimised for size: Wine reads the whole image into memory, and the resident program keeps
  # it all day, while its time goes to the system's drawing. -Os takes 0.3 MiB off the program
  # and nothing measurable off its start or its animation (bench/startup_under_wine.py,
  # bench/cpu_under_wine.py).
  add_compile_options($<$<CONFIG:Release>:-Os>)
endif()
if(QV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# qv_library(NAME SOURCES... [DEPS targets...]): a static library of one layer.
function(qv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# qv_unit_test(NAME SOURCES... [DEPS targets...]): a GoogleTest program run by CTest.
function(qv_unit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} qv_test_support GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE QV_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()
