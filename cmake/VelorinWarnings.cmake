# Warnings every target of ours builds with; errors where VELORIN_WERROR is on (CI).
function(velorin_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${VELORIN_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wnon-virtual-dtor
      -Wold-style-cast -Wimplicit-fallthrough
      $<$<BOOL:${VELORIN_WERROR}>:-Werror>)
  endif()
endfunction()
