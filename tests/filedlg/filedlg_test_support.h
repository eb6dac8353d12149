// What the file dialog tests share: the program's instance over the test
// module, an owner window, and the library's error report with each report
// kept for the tests to read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "filedlg/setup.h"
#include "platform/dialog.h"
#include "platform/resource.h"
#include "platform/resource_data.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "state/main_window_state.h"
#include "supportlib/sdrlib11.h"
#include "tests/filedlg/error_recorder.h"
#include "tests/support/screen_text.h"

namespace filedlg_test {
extern const platform::ResourceModule kResources;
}

namespace filedlg::testing_support {

// The program as the dialogs see it: its instance and name in the program
// state, and the error reports recorded (or, with record false, the
// library's own alone).
class Program {
 public:
  explicit Program(bool record = true) {
    Reports().clear();
    instance_ = platform::CreateModuleInstance(&filedlg_test::kResources);
    state::mainWindow.instance = instance_;
    platform::LoadString(instance_, 101, state::mainWindow.programName, sizeof state::mainWindow.programName);
    SetupFileDialogs({record ? RecordError : nullptr, nullptr});
    platform::WNDCLASS main;
    main.lpfnWndProc = platform::DefWindowProc;
    main.lpszClassName = "Main";
    platform::RegisterClass(&main);
    owner_ = platform::CreateWindow("Main", "Saldora", platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE, 0,
                                    0, 80 * 8, 24 * 16, nullptr, nullptr, instance_, nullptr);
  }
  ~Program() {
    SetupFileDialogs({});
    state::ResetMainWindowState();
    platform::DestroyModuleInstance(instance_);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  platform::HWND owner() const { return owner_; }
  platform::HINSTANCE instance() const { return instance_; }

 private:
  platform::HINSTANCE instance_;
  platform::HWND owner_;
};

inline std::string Screen(const std::vector<std::string>& lines) { return test_support::ScreenText(lines); }

}  // namespace filedlg::testing_support
