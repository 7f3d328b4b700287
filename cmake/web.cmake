# The browser build (emcmake, from scripts/web.sh): the same layers as the desktop, over the
# libraries scripts/web.sh built from Debian's sources into CS_WEB_PREFIX. Each library takes
# the target name the desktop's pkg-config gives it, so the layers link the same names.
set(CS_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed SDL2, Bullet, FreeType and SQLite")
if(NOT CS_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DCS_WEB_PREFIX=<folder>: run bash scripts/web.sh")
endif()
set(p ${CS_WEB_PREFIX})

function(cs_web_library name includes)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                           INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

cs_web_library(PkgConfig::SQLITE3 "${p}/include" ${p}/lib/libsqlite3.a)
cs_web_library(PkgConfig::BULLET "${p}/include/bullet" ${p}/lib/libBulletDynamics.a
               ${p}/lib/libBulletCollision.a ${p}/lib/libLinearMath.a)
# Both forms of the include: SDL.h (SDL2's own headers) and SDL2/SDL.h (the game's).
cs_web_library(PkgConfig::SDL2 "${p}/include/SDL2;${p}/include" ${p}/lib/libSDL2.a)
cs_web_library(PkgConfig::FREETYPE "${p}/include/freetype2" ${p}/lib/libfreetype.a)
cs_web_library(nlohmann_json::nlohmann_json "${p}/include")
# One thread: the browser's fetch stands in for libcurl's worker threads, and the GLES 3
# headers for libepoxy.
cs_web_library(Threads::Threads "")
cs_web_library(PkgConfig::CURL "")
cs_web_library(PkgConfig::EPOXY "")
# The desktop links libstb's implementation; here it is compiled once from the header.
file(WRITE ${CMAKE_BINARY_DIR}/stb_image_write.c
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(stb STATIC ${CMAKE_BINARY_DIR}/stb_image_write.c)
target_include_directories(stb PRIVATE ${p}/include/stb)

# Sources for one platform only: libcurl's client on the desktop, the fetch client here.
set(CS_PLATFORM_EXCLUDE "/curl_web_client\\.cpp$")
# The data files, the two fonts and the icon font, at the paths the game reads them from.
set(CS_DATA_DIR_VALUE "/data")

# clang 14 warns that it reads <experimental/coroutine>, which libc++ 13 still needs
# (core/std_compat.h).
add_compile_options(-Wno-deprecated-experimental-coroutine -fexceptions)
add_link_options(-fexceptions)

# The fonts the page preloads: the cut copies scripts/web.sh writes (scripts/web_fonts.py: only
# the glyphs the game can show), or the full system fonts when none were written.
set(CS_WEB_FONTS "" CACHE PATH "Folder of the cut fonts; empty: the system's full fonts")

# The page's own files beside the game, in the build tree (which serves as it is) and listed in
# page_files.txt, which scripts/web.sh copies to build-web/ and the service worker keeps.
set(CS_WEB_PAGE_FILES index.html query_options.js phone_layout.js page_loader.js profile_lock.js offline.js service_worker.js manifest.webmanifest
    icons/icon-48.png icons/icon-180.png icons/icon-192.png icons/icon-512.png)

function(cs_web_page target)
  set(fonts /usr/share/fonts/truetype/dejavu)
  set(icons /usr/share/fonts/truetype/font-awesome)
  set(sans ${fonts}/DejaVuSans.ttf)
  set(bold ${fonts}/DejaVuSans-Bold.ttf)
  set(icon ${icons}/fontawesome-webfont.ttf)
  if(CS_WEB_FONTS)
    set(sans ${CS_WEB_FONTS}/DejaVuSans.ttf)
    set(bold ${CS_WEB_FONTS}/DejaVuSans-Bold.ttf)
    set(icon ${CS_WEB_FONTS}/fontawesome-webfont.ttf)
  endif()
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString
    "-sEXPORTED_FUNCTIONS=_main,_countersteer_query,_countersteer_page_covered,_countersteer_page_reached"
    -sMINIFY_HTML=0
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/page_library.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/profile_mount.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
    "SHELL:--preload-file ${sans}@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${bold}@${fonts}/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${icon}@${icons}/fontawesome-webfont.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/web/page_library.js ${CMAKE_SOURCE_DIR}/web/profile_mount.js ${sans} ${bold} ${icon})
  set(copies)
  foreach(file ${CS_WEB_PAGE_FILES})
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file})
  endforeach()
  add_custom_command(TARGET ${target} POST_BUILD COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
                     ${copies})
  list(JOIN CS_WEB_PAGE_FILES "\n" listed)
  file(WRITE ${CMAKE_BINARY_DIR}/page_files.txt "${listed}\n")
endfunction()
