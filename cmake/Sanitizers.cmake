# With MORVA_SANITIZE, instruments everything that is built. Programs get the sanitizers' run-time
# settings by linking morva_sanitizers, which is empty in other builds.

add_library(morva_sanitizers INTERFACE)

if(MORVA_SANITIZE)
  add_compile_options(
    -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  # The instrumentation makes this warning fire inside the standard library; other builds keep it.
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  add_link_options(-fsanitize=address,undefined)
  # An overrun inside a global block or the scratch block is invisible to the address sanitizer;
  # the bounds checks of std::span and std::array see it.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  target_sources(morva_sanitizers INTERFACE ${CMAKE_CURRENT_LIST_DIR}/sanitizer_settings.cpp)
endif()
