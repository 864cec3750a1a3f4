# Joins the help pages of docs/help into the collection's help file, one section per page in
# the order of their file names, with a contents list of the pages' titles.
#   cmake -DHELP_PAGES=DIR -DHELP_FILE=FILE -P HelpFile.cmake
if(NOT HELP_PAGES OR NOT HELP_FILE)
    message(FATAL_ERROR "HelpFile.cmake needs HELP_PAGES and HELP_FILE")
endif()

file(GLOB pages ${HELP_PAGES}/[0-9][0-9]-*.html)
list(SORT pages)
set(HELP_CONTENTS "")
set(HELP_SECTIONS "")
foreach(page IN LISTS pages)
    file(READ ${page} text)
    string(REGEX MATCH "<h2 id=\"(context-[0-9]+)\">([^<]*)</h2>" heading "${text}")
    if(NOT heading)
        message(FATAL_ERROR "${page}: no heading <h2 id=\"context-N\">TITLE</h2>")
    endif()
    string(APPEND HELP_CONTENTS "<li><a href=\"#${CMAKE_MATCH_1}\">${CMAKE_MATCH_2}</a></li>\n")
    string(APPEND HELP_SECTIONS "<div class=\"section\">\n${text}<p><a href=\"#contents\">Contents</a></p>\n</div>\n")
endforeach()

# Written beside the target and renamed over it, so a reader never sees half a file.
configure_file(${HELP_PAGES}/help_file.html.in ${HELP_FILE}.part @ONLY)
file(RENAME ${HELP_FILE}.part ${HELP_FILE})
