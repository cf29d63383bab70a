# The browser build (tools/web-build configures it with emcmake). The libraries come from
# EUREKA_WEB_PREFIX, where tools/web-build installs its own builds of them; they are linked by
# full path, because a -l name would send the compiler looking for a download. The targets get the
# names the native build's package lookups give, so the rest of CMakeLists.txt is the same.

if(NOT EUREKA_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs EUREKA_WEB_PREFIX (tools/web-build sets it)")
endif()
set(WEB_LIB ${EUREKA_WEB_PREFIX}/lib)
set(WEB_INCLUDE ${EUREKA_WEB_PREFIX}/include)

# The engine's code throws and catches (hooks that fail are logged and switched off). WebAssembly's
# own exceptions: a smaller program than the JavaScript-based form, with no call out to JavaScript
# at each call that may throw (browsers have them since 2021-22).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Its library has the coroutine names only under std::experimental (engine/core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${WEB_INCLUDE}")
  list(TRANSFORM ARGN PREPEND "${WEB_LIB}/")
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()

# Order matters for static libraries: users before what they use.
web_library(PkgConfig::SDL2 libSDL2_ttf.a libSDL2_image.a libSDL2_mixer.a libSDL2.a libharfbuzz.a libfreetype.a
  libpng16.a libz.a)
target_include_directories(PkgConfig::SDL2 INTERFACE ${WEB_INCLUDE}/SDL2)
web_library(PkgConfig::VORBIS libvorbisfile.a libvorbis.a libogg.a)
web_library(box2d::box2d libbox2d.a)
web_library(SQLite::SQLite3 libsqlite3.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)  # header-only, in the prefix
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${WEB_INCLUDE}")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # one thread: the page's

# The fonts and the content are packed into eureka.data; the page is ours (web/).
set(EUREKA_WEB_PACK ${CMAKE_BINARY_DIR}/pack)
set(EUREKA_WEB_LINK_OPTIONS
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -sENVIRONMENT=web  # no code for running under node or a shell
  -lidbfs.js
  # SDL's audio wakes the page's audio context on the first touch through these.
  # (A list in a file: the names' "$" would not pass the build tool and the shell unharmed.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString
  -sEXPORTED_FUNCTIONS=_main,_eureka_back,_eureka_pref_int,_eureka_language
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  --preload-file ${EUREKA_WEB_PACK}@/)

# Called once the program's target exists: packs content/ and the fonts cut down to the characters
# the game shows (tools/web-fonts), links them in, and puts the page beside the script.
function(eureka_web_page target)
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/engine/*.cpp)
  set(stamp ${CMAKE_BINARY_DIR}/pack.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${EUREKA_WEB_PACK}
    COMMAND ${CMAKE_SOURCE_DIR}/tools/web-content ${CMAKE_SOURCE_DIR}/content ${EUREKA_WEB_PACK}/content
    COMMAND ${CMAKE_COMMAND} -DCONTENT=${EUREKA_WEB_PACK}/content -P ${CMAKE_SOURCE_DIR}/cmake/ContentIndex.cmake
    COMMAND ${CMAKE_SOURCE_DIR}/tools/web-fonts ${CMAKE_SOURCE_DIR} ${EUREKA_WEB_PACK}/assets/fonts
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${content_files} ${text_sources} ${CMAKE_SOURCE_DIR}/tools/web-fonts ${CMAKE_SOURCE_DIR}/tools/web-content
            ${CMAKE_SOURCE_DIR}/cmake/ContentIndex.cmake
    COMMENT "Packing the content and the fonts for the page")
  add_custom_target(eureka_web_pack DEPENDS ${stamp})
  add_dependencies(${target} eureka_web_pack)
  target_link_options(${target} PRIVATE ${EUREKA_WEB_LINK_OPTIONS})
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    LINK_DEPENDS "${stamp};${CMAKE_SOURCE_DIR}/web/pre.js;${CMAKE_SOURCE_DIR}/web/library-functions.json")
  # What a host serves (site/): the linked files under hashed names, compressed, with the page,
  # the manifest and the service worker. Redone when the link or the page's files change.
  file(GLOB site_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
    ${CMAKE_SOURCE_DIR}/web/*.mjs ${CMAKE_SOURCE_DIR}/web/*.webmanifest ${CMAKE_SOURCE_DIR}/web/icons/*
    ${CMAKE_SOURCE_DIR}/content/text/*.json)
  set(site_stamp ${CMAKE_BINARY_DIR}/site.stamp)
  add_custom_command(OUTPUT ${site_stamp}
    COMMAND node ${CMAKE_SOURCE_DIR}/web/publish.mjs ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${site_stamp}
    DEPENDS ${target} ${site_sources}
    COMMENT "Publishing the browser build in site/")
  add_custom_target(eureka_web_site ALL DEPENDS ${site_stamp})
endfunction()
