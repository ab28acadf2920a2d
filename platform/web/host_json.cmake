# nlohmann-json is header-only: the browser build takes the host's copy of it alone,
# through a folder that holds nothing else, so that no other host header can leak in.
find_path(CHITAYKA_HOST_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT CHITAYKA_HOST_JSON_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp not found: tools/deps.sh build installs nlohmann-json3-dev")
endif()
set(chitayka_json_include "${CMAKE_BINARY_DIR}/host-json")
file(MAKE_DIRECTORY "${chitayka_json_include}")
file(CREATE_LINK "${CHITAYKA_HOST_JSON_DIR}/nlohmann" "${chitayka_json_include}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${chitayka_json_include}")
