# Warnings for the project's own targets; third-party headers come in as SYSTEM.
function(veldan_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                         -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual)
  if(VELDAN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
