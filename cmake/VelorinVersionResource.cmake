# The numbers and texts of a Windows version resource, from the project's version, here and
# nowhere else: 1.0.1 becomes FILEVERSION 1,0,0,1 and the text "1.00.0001": the project's
# third number is the revision, which goes last; the About box reads major, minor and revision
# back.
function(velorin_zero_pad out value width)
  string(LENGTH "${value}" length)
  set(padded "${value}")
  if(length LESS width)
    math(EXPR zeros "${width} - ${length}")
    string(REPEAT "0" ${zeros} pad)
    set(padded "${pad}${value}")
  endif()
  set(${out} "${padded}" PARENT_SCOPE)
endfunction()
velorin_zero_pad(velorin_minor2 "${PROJECT_VERSION_MINOR}" 2)
velorin_zero_pad(velorin_revision4 "${PROJECT_VERSION_PATCH}" 4)
set(VELORIN_RC_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,${PROJECT_VERSION_PATCH}")
set(VELORIN_RC_VERSION_DOTS "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.${PROJECT_VERSION_PATCH}")
set(VELORIN_RC_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${velorin_minor2}.${velorin_revision4}")
set(VELORIN_RC_COMPANY "${VELORIN_MAKER}")
set(VELORIN_RC_COPYRIGHT "${VELORIN_COPYRIGHT}")
set(VELORIN_RC_PRODUCT "${PROJECT_NAME}")
