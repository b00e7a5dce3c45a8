# Every dependency is a Debian package (scripts/install-deps.sh installs them all).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-pdf)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pangocairo pangoft2 fontconfig)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
# libyuv ships no pkg-config file.
find_path(LIBYUV_INCLUDE_DIR libyuv.h REQUIRED)
find_library(LIBYUV_LIBRARY yuv REQUIRED)
add_library(Libyuv::Libyuv UNKNOWN IMPORTED)
set_target_properties(Libyuv::Libyuv PROPERTIES IMPORTED_LOCATION "${LIBYUV_LIBRARY}"
                      INTERFACE_INCLUDE_DIRECTORIES "${LIBYUV_INCLUDE_DIR}")
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0 gtk+-unix-print-3.0 gio-2.0)
# What the runtime is built on.
set(LECTERN_RUNTIME_DEPENDENCIES PkgConfig::SDL2 PkgConfig::CAIRO PkgConfig::PANGO PkgConfig::RSVG
    PkgConfig::FFMPEG Libyuv::Libyuv PkgConfig::PUGIXML PkgConfig::LIBZIP PkgConfig::ZLIB PkgConfig::GTK3 PkgConfig::X11)
find_package(GTest REQUIRED)
if(LECTERN_BENCH)
  find_package(benchmark REQUIRED)
endif()
