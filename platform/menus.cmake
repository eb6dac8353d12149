# Menus, popup menus, the system menu, accelerators, and the icons of
# minimized windows.
target_sources(platform PRIVATE
  menu.cpp
  menu_look.cpp
  cell_look_menu.cpp
  menu_mode.cpp
  icon_area.cpp
  cell_look_icons.cpp
  accelerator.cpp
)
