# Header-only libraries come from the build machine's /usr/include, but the web toolchain must
# not see that folder whole: its C library headers would shadow emscripten's. Each library's own
# folder is linked into one folder of the build tree, and only that folder is searched.
set(LOCKSTEP_HOST_HEADERS ${PROJECT_BINARY_DIR}/host-headers)

# Links /usr/include/<name> into the host headers folder; fails the configure when it is missing.
function(lockstep_host_header name probe)
  find_path(found_${name} ${probe} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT found_${name})
    message(FATAL_ERROR "${probe} not found under /usr/include (scripts/install-deps installs it)")
  endif()
  file(MAKE_DIRECTORY ${LOCKSTEP_HOST_HEADERS})
  if(NOT EXISTS ${LOCKSTEP_HOST_HEADERS}/${name})
    file(CREATE_LINK ${found_${name}}/${name} ${LOCKSTEP_HOST_HEADERS}/${name} SYMBOLIC)
  endif()
endfunction()

# An interface target standing for a package's imported one, so the layers link it unchanged.
function(lockstep_host_target target)
  if(NOT TARGET ${target})
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                               ${LOCKSTEP_HOST_HEADERS})
  endif()
endfunction()
