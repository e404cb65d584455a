# Precompiled Qt headers shared by every target. They only change how fast the
# sources compile, never what they mean; switch them off to check that a file
# includes what it uses.
option(SPECAN_PCH "Precompile the Qt headers once and share them between targets" ON)

# Two header sets, each compiled once in a target of its own and reused by
# every other target (REUSE_FROM): one for the program's sources, one for the
# tests, which add Qt Test. A reused header is only valid where the compiler
# sees the same options and at least the Qt module definitions it was built
# with, so both link exactly the Qt modules of the lowest layer (core), which
# every layer and test links too. The simulator, which links only Qt Core and
# Network, compiles its own.
set(SPECAN_PCH_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray>
  <QtCore/QList> <QtCore/QVector> <QtCore/QMap> <QtCore/QHash> <QtCore/QSet>
  <QtCore/QVariant> <QtCore/QDebug> <QtCore/QTimer> <QtCore/QPointer>
  <QtCore/QDateTime> <QtCore/QFile> <QtCore/QDir> <QtCore/QFileInfo>
  <QtCore/QRegularExpression> <QtCore/QCoreApplication> <QtCore/QMetaType>
  <QtGui/QColor> <QtGui/QPainter> <QtGui/QImage>
  <QtWidgets/QWidget> <QtWidgets/QLabel> <QtWidgets/QApplication>
  <algorithm> <atomic> <cmath> <functional> <memory> <mutex> <vector>)
set(SPECAN_CORE_QT Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::Concurrent)

# The test programs may compile at another optimisation level than the layers
# they try: most of their compile time goes to Qt Test's templates, and no
# test measures their speed (the benchmarks keep the build's level). A level
# without optimisation also gives the tests' shared headers a level of their
# own, since the compiler takes a precompiled header only where __OPTIMIZE__
# is as it was.
set(SPECAN_TEST_OPTIMIZE "" CACHE STRING
    "Optimisation option of the test programs, e.g. -O1 (empty: the build's own)")
function(specan_test_optimize target)
  if(SPECAN_TEST_OPTIMIZE)
    target_compile_options(${target} PRIVATE ${SPECAN_TEST_OPTIMIZE})
  endif()
endfunction()

if(SPECAN_PCH)
  set(stub ${CMAKE_BINARY_DIR}/pch/stub.cpp)
  if(NOT EXISTS ${stub})
    file(WRITE ${stub} "// Compiles the shared precompiled headers.\n")
  endif()

  add_library(specan_pch OBJECT ${stub})
  target_link_libraries(specan_pch PRIVATE ${SPECAN_CORE_QT})
  target_precompile_headers(specan_pch PRIVATE ${SPECAN_PCH_HEADERS})

  # The tests' headers, compiled at the tests' level, and where that differs
  # once more at the build's level for the benchmarks: a header precompiled
  # at another level is refused or, from -O1 to -O2, crashes the compiler.
  # Without benchmarks (the sanitizer build) nothing would use the latter.
  set(test_pch_targets specan_test_pch)
  if(SPECAN_TEST_OPTIMIZE AND SPECAN_BUILD_BENCH)
    list(APPEND test_pch_targets specan_bench_pch)
  endif()
  foreach(pch IN LISTS test_pch_targets)
    add_library(${pch} OBJECT ${stub})
    target_link_libraries(${pch} PRIVATE ${SPECAN_CORE_QT} Qt5::Test)
    target_precompile_headers(${pch} PRIVATE ${SPECAN_PCH_HEADERS}
                              <QtTest/QtTest> <QtTest/QSignalSpy>)
    set_target_properties(${pch} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endforeach()
  set_target_properties(specan_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  specan_test_optimize(specan_test_pch)
endif()

# specan_use_pch(<target> [TEST|BENCH]): the target compiles with the shared
# headers (a benchmark: the tests' headers at the build's level).
function(specan_use_pch target)
  if(NOT SPECAN_PCH)
    return()
  endif()
  cmake_parse_arguments(P "TEST;BENCH" "" "" ${ARGN})
  if(P_BENCH AND TARGET specan_bench_pch)
    target_precompile_headers(${target} REUSE_FROM specan_bench_pch)
  elseif(P_TEST OR P_BENCH)
    target_precompile_headers(${target} REUSE_FROM specan_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM specan_pch)
  endif()
endfunction()
