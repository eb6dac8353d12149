# Buttons, labels and edit fields, and how the cell look draws controls.
target_sources(platform PRIVATE
  control_paint.cpp
  button.cpp
  static.cpp
  edit.cpp
  cell_look_controls.cpp
)
