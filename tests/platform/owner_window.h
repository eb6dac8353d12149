// The owner window that dialog and message-box tests open their boxes over:
// a plain overlapped window filling a 60 x 20 cell screen.
#pragma once

#include "platform/styles.h"
#include "platform/window.h"

namespace platform::testing_support {

inline HWND MakeOwnerWindow() {
  WNDCLASS main;
  main.lpfnWndProc = DefWindowProc;
  main.lpszClassName = "Main";
  if (!RegisterClass(&main)) return nullptr;
  return CreateWindow("Main", "Saldora", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 60 * 8, 20 * 16,
                      nullptr, nullptr, nullptr, nullptr);
}

}  // namespace platform::testing_support
