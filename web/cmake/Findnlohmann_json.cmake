# The web build's nlohmann-json: the build machine's headers (HostHeaders.cmake).
include(HostHeaders)
lockstep_host_header(nlohmann nlohmann/json.hpp)
lockstep_host_target(nlohmann_json::nlohmann_json)
set(nlohmann_json_FOUND TRUE)
