# Strict warnings for our own targets; SLOTS_WERROR (on in ./test and CI) turns them into errors.
option(SLOTS_WERROR "Treat warnings in our own code as errors" OFF)

function(slots_strict target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wformat=2 -Wimplicit-fallthrough -Wmissing-declarations)
  if(SLOTS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
