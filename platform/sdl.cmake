find_package(SDL2 REQUIRED)
add_library(platform_sdl STATIC
  sdl_input.cpp
)
target_include_directories(platform_sdl PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(platform_sdl PUBLIC platform SDL2::SDL2)
