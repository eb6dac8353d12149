// The main window's state: one instance for the life of the program, made
// when the program starts and read by the main window, its commands, the
// views, the dialogs, the help window and the file dialogs. It is the one
// home of the program's instance and name. The ledger with its file's path
// and name lives here from the main window's creation to its destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ledger/ledger.h"
#include "platform/instance_lock.h"
#include "platform/types.h"
#include "state/command_ids.h"
#include "state/ledger_file_state.h"
#include "state/search_state.h"

namespace state {

// Room of the three names loaded from the string table, with their NULs.
inline constexpr int kProgramNameSize = 10;
inline constexpr int kWindowTitleSize = 35;
inline constexpr int kHelpClassNameSize = 15;

// The settings file of the window's placement, in the settings folder.
inline constexpr const char* kSettingsFile = "SALDOWIN.INI";

// The ledger and the file it came from, kept together so that the file
// state's reference to the ledger stays valid.
struct ProgramLedger {
  ProgramLedger();
  saldora::Ledger ledger;
  LedgerFileState file{ledger};
};

// The copy of an unsaved ledger that the program keeps in its state folder,
// so that a lost terminal, a signal or a crash loses no change.
struct RecoveryCopyState {
  std::string path;              // the copy on disk; empty when there is none
  uint32_t writtenChanges = 0;   // ledgerChanges when it was written
  bool writtenAtRest = false;    // written while no dialog was open
  bool letGo = false;            // the user let the ledger go: no copy at the end
  bool writing = false;          // a write is under way (no second one inside it)
  // The copy this instance works on, locked against other instances.
  std::string lockedPath;
  platform::InstanceLock lock;
};

struct MainWindowState {
  // The module of the program's resources, and string 101: the main
  // window's class, the caption of every box, the settings file's section.
  platform::HINSTANCE instance;
  char programName[kProgramNameSize] = {};
  char windowTitle[kWindowTitleSize] = {};
  char helpClassName[kHelpClassNameSize] = {};
  bool otherInstance = false;
  bool saveDesktop = false;
  bool saveDesktopAtStart = false;
  bool ledgerDirty = false;
  // Counts the changes that set ledgerDirty, so that the recovery copy can
  // tell that it is behind the ledger.
  uint32_t ledgerChanges = 0;
  RecoveryCopyState recovery;

  ViewKind currentView = kNoView;
  int16_t reportIndex = 0;
  int16_t prevReportIndex = 0;
  bool graphicsOn = false;
  bool helpOpen = false;
  platform::HWND focusChild;
  int16_t listTopIndex = 0;

  platform::HWND handle;  // the main window itself
  platform::HMENU mainMenu;
  platform::HMENU viewMenu;
  platform::HWND transactionList;
  platform::HWND reportList;
  platform::HWND graphicsCheck;
  // The list box's own procedure, which LISTPROC hands every message on to.
  platform::LRESULT (*listBoxProc)(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM) = nullptr;

  int16_t charWidth = 0;
  int16_t lineHeight = 0;
  int16_t chartRight = 0;
  platform::HFONT listFont;
  platform::HBRUSH workspaceBrush;
  platform::HBRUSH redBrush;
  platform::HBRUSH greenBrush;

  SearchState search;

  // Null before WM_CREATE and after the message loop has ended.
  std::unique_ptr<ProgramLedger> data;
};

// The program's one main window state.
extern MainWindowState mainWindow;

// Puts the state back as it is before the program starts (a program run
// inside tests starts more than once in one process).
void ResetMainWindowState();

// A change of the ledger that is to be saved: sets ledgerDirty and counts
// the change.
void MarkLedgerDirty();

// The ledger and its file; only while the main window exists.
saldora::Ledger& TheLedger();
LedgerFileState& TheLedgerFile();

// Sends message with both parameters 0; a list box's error answer -1, which
// also means "no selection", reads as 0.
int16_t SendMessageOrZero(platform::HWND window, platform::UINT message);

}  // namespace state
