# The dialog manager and message boxes.
target_sources(platform PRIVATE
  dialog.cpp
  message_box.cpp
  wsprintf.cpp
)
