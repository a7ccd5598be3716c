# Libraries of the platform layer (engine/platform). Each backend that needs one adds it here,
# linked to the engine's objects, and its Debian package to scripts/deps.sh.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
target_link_libraries(plm232_objects PUBLIC PkgConfig::SDL2)
# The window both the platform layer and the game present into is made in engine/common, which
# reads the X errors of the display's GL while SDL sets GL up for it.
pkg_check_modules(COMMON_X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(plm_common PRIVATE PkgConfig::SDL2 PkgConfig::COMMON_X11)

# Module music (MOD, XM, S3M, IT) for the audio layer.
pkg_check_modules(OPENMPT REQUIRED IMPORTED_TARGET libopenmpt)
target_link_libraries(plm232_objects PUBLIC PkgConfig::OPENMPT)

# Image files (platform/ImageCodec) and system-font text (platform/software/TextRenderer).
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
target_link_libraries(plm232_objects PUBLIC PkgConfig::PNG PkgConfig::JPEG PkgConfig::FREETYPE PkgConfig::FONTCONFIG)

# The software rasteriser's inner loops are worth the optimiser's full effort in every build type.
set(PLM_RASTER_DIR ${CMAKE_SOURCE_DIR}/engine/platform/software)
set_source_files_properties(${PLM_RASTER_DIR}/Rasterizer.cpp ${PLM_RASTER_DIR}/ScalarSpans.cpp
                            ${PLM_RASTER_DIR}/Sse2Spans.cpp ${PLM_RASTER_DIR}/Avx2Spans.cpp
                            ${PLM_RASTER_DIR}/Avx512Spans.cpp PROPERTIES COMPILE_OPTIONS -O3)
