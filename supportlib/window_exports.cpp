// The exported window and message functions of SDRLIB11, over the engine in
// window_utils.
#include "platform/file.h"
#include "supportlib/sdrlib11.h"
#include "supportlib/window_utils.h"

// Forwards the exported C calls for captions, error boxes, window placement and questions to the
// sdrlib engine, keeping no state between calls. Only two functions do work of their own:
// UGETERRORCODE asks the platform directly, and UGETDESK spreads one returned struct over the
// caller's pointers. UGETDESK and USAVEDESK work on the same two keys of a settings section, one
// reading them and the other writing them.
extern "C" void UDOCAPTION(HWND window, const char* applicationName, const char* fileName) {
  sdrlib::SetDocumentCaption(window, applicationName, fileName);
}

extern "C" void UPRINTERROR(HINSTANCE instance, HWND owner, const char* caption, int16_t errorCode,
                            const char* argument, int16_t base) {
  sdrlib::PrintError(instance, owner, caption, errorCode, argument, base);
}

extern "C" int16_t UGETERRORCODE(void) {
  return static_cast<int16_t>(platform::GetLastFileError());
}

// Out-parameters that a caller leaves null are skipped rather than written.
extern "C" void UGETDESK(const char* section, const char* settingsFile, int16_t* left,
                         int16_t* top, int16_t* width, int16_t* height, int16_t* saveSettings,
                         int16_t* showCommand) {
  // showCommand goes both in and out, so its old value is read here before anything is stored. A
  // null pointer counts as 0, which has neither the icon nor the maximized bit.
  const sdrlib::DeskPlacement placement =
      sdrlib::ReadDesk(section, settingsFile, showCommand != nullptr ? *showCommand : 0);
  const auto store = [](int16_t* to, int16_t value) {
    if (to != nullptr) *to = value;
  };
  store(left, placement.window.left);
  store(top, placement.window.top);
  store(width, placement.window.width);
  store(height, placement.window.height);
  store(saveSettings, placement.saveSettings);
  // Written back even when unchanged; an incoming 1 comes back as 3 when the window was kept
  // maximized.
  store(showCommand, placement.showCommand);
}

extern "C" void USAVEDESK(HWND window, const char* section, const char* settingsFile,
                          int16_t saveSettings, int16_t saveSettingsAtStart) {
  // Equal saveSettings and saveSettingsAtStart leave the "SaveSettings" key untouched.
  sdrlib::SaveDesk(window, section, settingsFile, saveSettings, saveSettingsAtStart);
}

extern "C" int16_t UOKMESSAGEBOX(HWND owner, const char* caption, const char* format,
                                 uintptr_t argument, int16_t beep) {
  return sdrlib::OkMessageBox(owner, caption, format, argument, beep);
}

extern "C" int16_t UYESNOMESSAGEBOX(HWND owner, const char* caption, const char* format,
                                    uintptr_t argument) {
  return sdrlib::YesNoMessageBox(owner, caption, format, argument);
}

extern "C" int16_t UASKABOUTSAVE(HWND window, const char* caption, const char* fileName,
                                 uint16_t saveCommand) {
  return sdrlib::AskAboutSave(window, caption, fileName, saveCommand);
}
