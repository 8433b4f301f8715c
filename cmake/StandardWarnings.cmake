# Warnings and sanitizers as INTERFACE targets: every project target links quorb_standard.
add_library(quorb_standard INTERFACE)
target_compile_options(quorb_standard INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual)
if(QUORB_WERROR)
  target_compile_options(quorb_standard INTERFACE -Werror)
endif()
if(QUORB_SANITIZE)
  target_compile_options(quorb_standard INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(quorb_standard INTERFACE -fsanitize=address,undefined)
endif()
