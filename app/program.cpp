// The program's start and its message loop.
#include "app/program.h"

#include "app/main_window.h"
#include "help/help_window.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "state/command_ids.h"
#include "state/main_window_state.h"
#include "supportlib/sdrlib11.h"

namespace app {

// The program state and the command ids, which this file reads throughout.
using namespace state;

namespace {

// Starts the program on the window system, runs its message loop and takes it down again.
// RunProgram resets the shared state, registers the window classes, creates the main window and
// stays in the loop until the quit message, whose code it returns. The global mainWindow ties
// these steps together: RegisterClasses loads the names that CreateMainWindow and the closing
// UnregisterClass calls use, so it has to run first.
constexpr platform::UINT kProgramNameString = 101;
constexpr platform::UINT kWindowTitleString = 102;
constexpr platform::UINT kHelpClassNameString = 902;
constexpr int kColumns = 102;
constexpr int kLines = 36;
constexpr int kStartFailed = 1;

// Each name is cut to its own room.
void LoadNames(platform::HINSTANCE instance) {
  platform::LoadString(instance, kProgramNameString, mainWindow.programName, sizeof mainWindow.programName);
  platform::LoadString(instance, kWindowTitleString, mainWindow.windowTitle, sizeof mainWindow.windowTitle);
  platform::LoadString(instance, kHelpClassNameString, mainWindow.helpClassName, sizeof mainWindow.helpClassName);
}

// GetMessage gives false for the quit message, which ends the loop with that message still in the
// variable; its wParam is the exit code.
int MessageLoop(platform::HINSTANCE instance) {
  const platform::HACCEL accelerators = platform::LoadAccelerators(instance, platform::MAKEINTRESOURCE(IDM_MAIN));
  platform::MSG message;
  while (platform::GetMessage(&message, platform::HWND{}, 0, 0)) {
    // A keystroke that the table turns into a command is used up here; passing it on as well would
    // handle the same key twice. The handle is read anew for each message.
    if (platform::TranslateAccelerator(mainWindow.handle, accelerators, &message)) continue;
    platform::TranslateMessage(&message);
    platform::DispatchMessage(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

// The names must be loaded before the classes are filled in, since both class names point into the
// buffers of mainWindow.
bool RegisterClasses(platform::HINSTANCE instance) {
  LoadNames(instance);
  platform::WNDCLASS main;
  main.style = platform::CS_HREDRAW | platform::CS_VREDRAW;
  main.lpfnWndProc = &MainWindowProc;
  main.hInstance = instance;
  main.hIcon = platform::LoadIcon(instance, platform::MAKEINTRESOURCE(IDI_PROGRAM));
  // A null instance asks for one of the system's own cursors, while the help class below takes its
  // cursor from the program's resources.
  main.hCursor = platform::LoadCursor(platform::HINSTANCE{}, platform::IDC_ARROW);
  main.hbrBackground = platform::GetSysColorBrush(platform::COLOR_APPWORKSPACE);
  // The menu and the accelerator table share the number IDM_MAIN; resources of different types do
  // not collide.
  main.lpszMenuName = platform::MAKEINTRESOURCE(IDM_MAIN);
  main.lpszClassName = mainWindow.programName;
  platform::RegisterClass(&main);

  platform::WNDCLASS helpClass;
  helpClass.style = platform::CS_HREDRAW | platform::CS_VREDRAW;
  helpClass.lpfnWndProc = &help::HELPWNDPROC;
  helpClass.hInstance = instance;
  helpClass.hIcon = platform::LoadIcon(instance, platform::MAKEINTRESOURCE(IDI_HELP));
  helpClass.hCursor = platform::LoadCursor(instance, platform::MAKEINTRESOURCE(IDC_HELP_ARROW));
  // Stock objects come as a general handle, so its value is wrapped again as a brush.
  helpClass.hbrBackground = platform::HBRUSH(platform::GetStockObject(platform::WHITE_BRUSH).value);
  helpClass.lpszClassName = mainWindow.helpClassName;
  return platform::RegisterClass(&helpClass) != 0;
}

WindowSize ComputeInitialSize() {
  // An information context is enough to measure the display's default font; nothing is drawn on
  // it.
  const platform::HDC ic = platform::CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  platform::TEXTMETRIC metrics;
  platform::GetTextMetrics(ic, &metrics);
  platform::DeleteDC(ic);
  using platform::GetSystemMetrics;
  WindowSize size;
  // With a border of 1, characters 8 wide and a scroll bar of 16, this gives 2 + 816 + 16 = 834;
  // on a screen 800 wide it is cut to 800.
  size.width = 2 * GetSystemMetrics(platform::SM_CXBORDER) + kColumns * metrics.tmAveCharWidth +
               GetSystemMetrics(platform::SM_CXVSCROLL);
  if (size.width >= GetSystemMetrics(platform::SM_CXSCREEN)) size.width = GetSystemMetrics(platform::SM_CXSCREEN);
  size.height = 2 * GetSystemMetrics(platform::SM_CYBORDER) +
                kLines * (metrics.tmHeight + metrics.tmExternalLeading) + GetSystemMetrics(platform::SM_CYMENU) +
                GetSystemMetrics(platform::SM_CYCAPTION);
  if (size.height >= GetSystemMetrics(platform::SM_CYSCREEN)) size.height = GetSystemMetrics(platform::SM_CYSCREEN);
  return size;
}

platform::HWND CreateMainWindow(platform::HINSTANCE instance, const char* commandLine, int showCommand) {
  // The window procedure already runs inside CreateWindow, so the instance and saveDesktop are set
  // before that call.
  mainWindow.instance = instance;
  // The values set here stand for nothing stored: -1 leaves the position to the window system, and
  // show begins as the caller's command.
  int16_t left = -1;
  int16_t top = -1;
  int16_t width = 0;
  int16_t height = 0;
  int16_t saveSettings = 0;
  int16_t show = static_cast<int16_t>(showCommand);
  UGETDESK(mainWindow.programName, kSettingsFile, &left, &top, &width, &height, &saveSettings, &show);
  mainWindow.saveDesktop = saveSettings != 0;
  // The stored size plays no part: the window always starts at the size
  // its text needs.
  const WindowSize size = ComputeInitialSize();
  // A stored position is dropped when another instance runs, so that the new window does not land
  // exactly on the other one.
  if (mainWindow.otherInstance) left = top = -1;
  const int x = left == -1 ? platform::CW_USEDEFAULT : left;
  const int y = top == -1 ? platform::CW_USEDEFAULT : top;
  // The last argument hands the ledger's name to the window procedure with the creation message.
  const platform::HWND window =
      platform::CreateWindow(mainWindow.programName, "", platform::WS_OVERLAPPEDWINDOW, x, y, size.width, size.height,
                             platform::HWND{}, platform::HMENU{}, instance, const_cast<char*>(commandLine));
  if (!window) return window;
  platform::ShowWindow(window, show);
  platform::UpdateWindow(window);
  return window;
}

int RunProgram(platform::HINSTANCE instance, bool otherInstance, const char* commandLine, int showCommand) {
  ResetMainWindowState();
  help::ResetHelpWindow();
  // Set after the reset, and before CreateMainWindow reads it to choose the position.
  mainWindow.otherInstance = otherInstance;
  // Each run has classes of its own, as the window system of a process
  // holds only what that process registered.
  // A program that could not start says so in its exit status.
  if (!RegisterClasses(instance)) return kStartFailed;
  if (!CreateMainWindow(instance, commandLine, showCommand)) return kStartFailed;
  const int exitCode = MessageLoop(instance);
  // The help window ends with the program, before its class goes.
  help::CloseHelpWindow();
  // With data null, the recovery copy functions find nothing to keep and return at once.
  mainWindow.data.reset();
  platform::UnregisterClass(mainWindow.helpClassName, instance);
  platform::UnregisterClass(mainWindow.programName, instance);
  return exitCode;
}

}  // namespace app
