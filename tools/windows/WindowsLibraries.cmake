# The image and compression libraries the toolkit's Windows build links. Debian's toolkit leaves
# its bundled copies out, so they come from the cross-built ones (tools/windows/setup.sh) and
# from the MinGW zlib package.
# Static libraries, so the plug-in needs no DLL besides the system's.
find_library(ZLIB_LIBRARY NAMES libz.a z)
find_package(ZLIB REQUIRED)
find_library(Q482_PNG_LIBRARY NAMES libpng16.a png16 REQUIRED)
find_library(Q482_JPEG_LIBRARY NAMES libjpeg.a jpeg REQUIRED)
find_path(Q482_IMAGE_INCLUDE_DIR png.h REQUIRED)

target_include_directories(juce_core INTERFACE ${ZLIB_INCLUDE_DIRS})
target_link_libraries(juce_core INTERFACE ${ZLIB_LIBRARIES})
target_include_directories(juce_graphics INTERFACE ${Q482_IMAGE_INCLUDE_DIR})
target_link_libraries(juce_graphics INTERFACE ${Q482_PNG_LIBRARY} ${Q482_JPEG_LIBRARY} ${ZLIB_LIBRARIES})
