find_package(SDL2 REQUIRED)
add_library(platform_sdl STATIC
  sdl_input.cpp
  sdl_window.cpp
)
target_include_directories(platform_sdl PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(platform_sdl PUBLIC platform saldora_pixel SDL2::SDL2)
