# Menus and accelerators: the menu objects, menu mode through the headless
# driver, floating popups, the system menu and accelerator keys.
saldora_add_test(menu_test
  SOURCES menu_test.cpp menu_mode_test.cpp window_move_test.cpp icon_keys_test.cpp accelerator_test.cpp
  LIBRARIES platform)
saldora_add_resources(TARGET menu_test SCRIPT menu_test.rc MODULE test::kMenuResources)
