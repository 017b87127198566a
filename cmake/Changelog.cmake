# CHANGELOG.md is the one list of releases, kept by hand. The build writes the
# Debian changelog from it and refuses to configure while the AppStream
# metainfo announces other releases, other days or a release without notes,
# or while the newest entry is not the project's version.
#
# An entry of CHANGELOG.md:
#   ## 1.0.0 — 2026-12-13
#
#   - A change,
#     its line continued.

# "Sun, 13 Dec 2026 00:00:00 +0000" for 2026-12-13.
function(cq_rfc2822_date iso out)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" matched "${iso}")
  if(NOT matched)
    message(FATAL_ERROR "CHANGELOG.md: '${iso}' is not a date YYYY-MM-DD")
  endif()
  set(year ${CMAKE_MATCH_1})
  math(EXPR month "1${CMAKE_MATCH_2} - 100")
  math(EXPR day "1${CMAKE_MATCH_3} - 100")
  # Sakamoto's day of the week, 0 = Sunday.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(days Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET days ${weekday} weekday_name)
  list(GET months ${index} month_name)
  set(${out} "${weekday_name}, ${CMAKE_MATCH_3} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

function(cq_debian_changelog changelog metainfo_file out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog} ${metainfo_file})
  file(READ ${changelog} text)
  file(READ ${metainfo_file} metainfo)
  # The text becomes a list of lines; a semicolon would split one.
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(debian "")
  set(versions "")
  set(open_version "")
  set(open_date "")
  foreach(line IN LISTS lines)
    string(REPLACE "<semicolon>" ";" line "${line}")
    if(line MATCHES "^## ([^ ]+) (—|-) (.+)$")
      if(open_version)
        string(APPEND debian "\n -- ${CQ_MAINTAINER}  ${open_date}\n\n")
      endif()
      set(open_version ${CMAKE_MATCH_1})
      set(iso ${CMAKE_MATCH_3})
      cq_rfc2822_date(${iso} open_date)
      list(APPEND versions ${open_version})
      string(APPEND debian "chengqiong (${open_version}) unstable; urgency=medium\n\n")
      string(REGEX MATCH "<release version=\"${open_version}\" date=\"${iso}\">[ \n]*<description>" announced
             "${metainfo}")
      if(NOT announced)
        message(FATAL_ERROR "${metainfo_file} has no <release version=\"${open_version}\" date=\"${iso}\"> "
                            "with a <description>, as CHANGELOG.md has")
      endif()
    elseif(open_version AND line MATCHES "^- (.+)$")
      string(APPEND debian "  * ${CMAKE_MATCH_1}\n")
    elseif(open_version AND line MATCHES "^  (.+)$")
      string(APPEND debian "    ${CMAKE_MATCH_1}\n")
    elseif(open_version AND NOT line STREQUAL "")
      message(FATAL_ERROR "CHANGELOG.md: a line of ${open_version} is neither '- ' nor continued: ${line}")
    endif()
  endforeach()
  if(NOT open_version)
    message(FATAL_ERROR "CHANGELOG.md has no release")
  endif()
  string(APPEND debian "\n -- ${CQ_MAINTAINER}  ${open_date}\n")

  list(GET versions 0 newest)
  if(NOT newest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "CHANGELOG.md's newest release is ${newest}, the project's version ${PROJECT_VERSION}")
  endif()
  string(REGEX MATCHALL "<release version=\"[^\"]+\"" announced "${metainfo}")
  foreach(release IN LISTS announced)
    string(REGEX REPLACE "<release version=\"([^\"]+)\"" "\\1" version "${release}")
    if(NOT version IN_LIST versions)
      message(FATAL_ERROR "${metainfo_file} announces ${version}, which CHANGELOG.md does not have")
    endif()
  endforeach()
  set(written "")
  if(EXISTS ${out})
    file(READ ${out} written)
  endif()
  if(NOT written STREQUAL debian)
    file(WRITE ${out} "${debian}")
  endif()
endfunction()
