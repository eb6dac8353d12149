find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(Fontconfig REQUIRED)
add_library(platform_sdl STATIC
  sdl_cells.cpp
  sdl_input.cpp
  sdl_window.cpp
)
target_include_directories(platform_sdl PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(platform_sdl PUBLIC platform SDL2::SDL2 SDL2_ttf::SDL2_ttf Fontconfig::Fontconfig)
