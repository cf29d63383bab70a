# Writes the index of a content folder: every file under it, one path a line relative to it with
# '/' separators, sorted. A packaged build (the browser's pack, a phone's assets) carries it, since
# a package's assets can be read but not listed; the engine reads it with Resources::ListFiles.
#
#     cmake -DCONTENT=<folder> -P cmake/ContentIndex.cmake
if(NOT CONTENT OR NOT IS_DIRECTORY "${CONTENT}")
  message(FATAL_ERROR "ContentIndex: CONTENT must name a folder (got \"${CONTENT}\")")
endif()
set(index_name content.index)  # Resources::INDEX_FILE
file(GLOB_RECURSE files RELATIVE "${CONTENT}" FOLLOW_SYMLINKS LIST_DIRECTORIES false "${CONTENT}/*")
list(REMOVE_ITEM files ${index_name})
list(SORT files)
set(text "# Every file of this content folder, written by the build (cmake/ContentIndex.cmake).\n")
foreach(f IN LISTS files)
  string(APPEND text "${f}\n")
endforeach()
file(WRITE "${CONTENT}/${index_name}" "${text}")
