# The web build's glm: the build machine's headers (HostHeaders.cmake).
include(HostHeaders)
lockstep_host_header(glm glm/glm.hpp)
lockstep_host_target(glm::glm)
set(glm_FOUND TRUE)
