# Warning flags shared by every target of the project.
add_library(lectern_warnings INTERFACE)
target_compile_options(lectern_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough)
if(LECTERN_WERROR)
  target_compile_options(lectern_warnings INTERFACE -Werror)
endif()

if(LECTERN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Debug sections compressed: they are most of a build's size, several gigabytes uncompressed.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-gz LECTERN_HAS_GZ)
if(LECTERN_HAS_GZ)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()
# Nothing overrides our functions at load time, so position-independent code may still inline
# them as the program's own code does.
check_cxx_compiler_flag(-fno-semantic-interposition LECTERN_HAS_NO_INTERPOSITION)
if(LECTERN_HAS_NO_INTERPOSITION)
  add_compile_options(-fno-semantic-interposition)
endif()
# Thin archives: a library lists its objects instead of holding a second copy of them.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
