/*
 * Gathers the main window's settings into one view choice, computes the view's text from it and
 * the ledger, and derives output names from the ledger's path.
 */
#include "app/view_output.h"

#include <filesystem>
#include <system_error>

#include "state/date_settings.h"
#include "state/main_window_state.h"

namespace app {

reports::ViewChoice CurrentViewChoice() {
  return {state::mainWindow.currentView, state::mainWindow.graphicsOn, state::mainWindow.reportIndex};
}

reports::ViewText CurrentViewText() {
  const reports::ViewTexts texts = reports::ViewTexts::Load(state::mainWindow.instance);
  return reports::ComputeViewText(state::TheLedger(), texts, CurrentViewChoice(), state::ReadDateSettings());
}

std::string FileBesideLedger(std::string_view ledgerPath, std::string_view extension) {
  const std::size_t slash = ledgerPath.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::string_view name = ledgerPath.substr(nameStart);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  std::string path = std::string(ledgerPath.substr(0, nameStart)).append(name).append(extension);
  std::error_code error;
  // Equivalent also finds the ledger under another spelling or through a link; given an error code
  // it returns false for a missing file instead of throwing. The ledger A.TXT with ".TXT" gives
  // A.TXT.TXT.
  if (path == ledgerPath || std::filesystem::equivalent(path, ledgerPath, error)) {
    path = std::string(ledgerPath).append(extension);
  }
  return path;
}

}  // namespace app
