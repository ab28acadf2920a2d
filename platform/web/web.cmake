# The browser build (emscripten): the game's core with the web backend, compiled to
# chitayka.js and chitayka.wasm, which the page in web/ loads. tools/web-site.sh puts
# them beside the page and the data into the served folder.

# The layout loader reports a broken layout by catching what the JSON reader throws:
# WebAssembly's own exceptions keep that cheap (every current browser has them).
set(chitayka_web_exceptions -fwasm-exceptions)
target_compile_options(chitayka_platform PUBLIC ${chitayka_web_exceptions})
target_link_options(chitayka_platform PUBLIC ${chitayka_web_exceptions})
# This toolchain's library has coroutines only as <experimental/coroutine> (see
# platform/motion/coro.hpp), which its compiler marks as going away.
target_compile_options(chitayka_platform PUBLIC -Wno-deprecated-experimental-coroutine)

chitayka_library(chitayka_web platform/web/*.cpp)
target_link_libraries(chitayka_web PUBLIC chitayka_platform chitayka_kit)

add_executable(chitayka_wasm app/web_main.cpp)
set_target_properties(chitayka_wasm PROPERTIES OUTPUT_NAME chitayka SUFFIX ".js")
target_link_libraries(chitayka_wasm PRIVATE chitayka_game chitayka_web)
chitayka_strict(chitayka_wasm)
set(chitayka_web_exports
  _malloc _free _chitayka_web_start _chitayka_web_frame _chitayka_web_pointer _chitayka_web_pointer_cancel
  _chitayka_web_key _chitayka_web_resize _chitayka_web_add_file _chitayka_web_sound_decoded
  _chitayka_web_soft_limit _chitayka_web_screen _chitayka_web_locate _chitayka_web_redraw_all
  _chitayka_web_hide _chitayka_web_show _chitayka_web_time _chitayka_web_add_voice _chitayka_web_text
  _chitayka_web_play_scenery)
list(JOIN chitayka_web_exports "," chitayka_web_exports_list)
target_link_options(chitayka_wasm PRIVATE
  -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createChitayka -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 -sINCOMING_MODULE_JS_API=[web,print,printErr]
  -sEXPORTED_FUNCTIONS=[${chitayka_web_exports_list}]
  -sEXPORTED_RUNTIME_METHODS=[UTF8ToString,stringToUTF8,lengthBytesUTF8])

# Debian's emscripten finds its JavaScript tools (acorn) where Debian's Node.js looks;
# a Node.js from elsewhere is told where that is.
set_target_properties(chitayka_wasm PROPERTIES
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
