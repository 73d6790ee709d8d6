# Run by CTest before the tests (a test include file of each test program): lists the program's
# GoogleTest cases and adds one CTest test per test suite, which runs the suite's cases in one
# process. A process per case started the program (and under the sanitizers, its shadow
# memory) a thousand times; the suites of one program share nothing that a fresh process per
# suite would not also give them.
#
# zt_add_test_suites(<program> <labels>): <labels> is a ;-list.
function(zt_add_test_suites program labels)
  if(NOT EXISTS "${program}")
    add_test("${program}_NOT_BUILT" "${program}")
    return()
  endif()
  # The program starts its QApplication also to list; the tests set the same platform.
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(COMMAND "${program}" --gtest_list_tests
                  OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(WARNING "Listing the tests of ${program} failed (${result})")
    add_test("${program}_LISTING_FAILED" "${program}" --gtest_list_tests)
    return()
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    # A suite line starts at the margin and ends its name with "."; a typed suite adds
    # "  # TypeParam = ...". Case lines are indented.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      add_test("${suite}" "${program}" "--gtest_filter=${suite}.*")
      set_tests_properties("${suite}" PROPERTIES LABELS "${labels}"
                                                  ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
  endforeach()
endfunction()
