# cmake -DSOURCE_DIR=DIR -DOUT=FILE -P source_date.cmake: writes the date of
# the sources into FILE, as a date that `cmake -E tar --mtime` reads, and
# rewrites FILE only when the date changes, so that what depends on it is
# made again only then. The date is, first found:
#   SOURCE_DATE_EPOCH, the reproducible-builds convention, when it is set;
#   the date of the commit checked out in DIR, when DIR is a git work tree
#     of its own (not a folder unpacked inside another repository);
#   the date of the newest entry of data/changelog, in a source tarball.
set(date "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    string(TIMESTAMP date "%Y-%m-%d %H:%M:%S +0000" UTC)
endif()

find_program(GIT git)
if(date STREQUAL "" AND GIT)
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --show-toplevel
                    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed)
        file(REAL_PATH "${top}" top)
        file(REAL_PATH "${SOURCE_DIR}" source)
        if(top STREQUAL source)
            execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} log -1 --format=%ci
                            OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE
                            RESULT_VARIABLE failed ERROR_QUIET)
            if(failed)
                set(date "")
            endif()
        endif()
    endif()
endif()

if(date STREQUAL "")
    # " -- Maintainer <address>  Tue, 22 Dec 2026 12:00:00 +0000"
    file(STRINGS ${SOURCE_DIR}/data/changelog trailers REGEX "^ -- .*>  ")
    list(GET trailers 0 trailer)
    string(REGEX REPLACE "^ -- .*>  " "" date "${trailer}")
endif()
if(date STREQUAL "")
    message(FATAL_ERROR "source_date.cmake: no date for the sources in ${SOURCE_DIR}")
endif()

set(old "")
if(EXISTS ${OUT})
    file(READ ${OUT} old)
endif()
if(NOT old STREQUAL date)
    file(WRITE ${OUT} "${date}")
endif()
