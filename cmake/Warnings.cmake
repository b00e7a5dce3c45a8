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
