# The terminal front end on ncursesw.
target_sources(platform PRIVATE
  terminal.cpp
  terminal_environment.cpp
  terminal_input.cpp
  terminal_output.cpp
  terminal_size.cpp
)
set(CURSES_NEED_WIDE TRUE)
set(CURSES_NEED_NCURSES TRUE)
find_package(Curses REQUIRED)
target_include_directories(platform PRIVATE ${CURSES_INCLUDE_DIRS})
target_link_libraries(platform PRIVATE ${CURSES_LIBRARIES})
