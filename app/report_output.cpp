// The outputs without the terminal.
#include "app/report_output.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include "app/ledger_commands.h"
#include "app/platform_ledger_file_system.h"
#include "ledger/ledger_file.h"
#include "platform/charset.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/program_name.h"
#include "platform/resource.h"
#include "reports/journal.h"
#include "reports/view_csv.h"
#include "state/command_ids.h"
#include "supportlib/sdrlib11.h"

namespace app {

namespace {

// Produces a view or the journal of a ledger file as text and writes it to standard output, with
// no window involved. RunOutputCommand calls ProduceOutput, which loads the ledger, resolves the
// view word against it and renders the result. Failures travel back as a status and a ready
// message in OutputResult, and RunOutputCommand alone writes to the descriptors. The ledger has to
// be loaded before the view is resolved, because account numbers and names mean something only
// within it.
constexpr int kErrorTextBase = 600;
constexpr int kStringRoom = 81;
constexpr int kMessageRoom = 512;

// The whole text is converted to UTF-8 after formatting, so string arguments must come in the
// program's character set, not in UTF-8.
template <class... Arguments>
std::string Message(const char* format, const Arguments&... arguments) {
  char text[kMessageRoom] = {};
  platform::FormatText(text, sizeof text, format, arguments...);
  return platform::AnsiToUtf8(text) + "\n";
}

// Takes the format from the string table and leaves the formatting, conversion and line end to the
// overload above.
template <class... Arguments>
std::string Message(platform::HINSTANCE instance, platform::UINT id, const Arguments&... arguments) {
  char format[kStringRoom] = {};
  platform::LoadString(instance, id, format, sizeof format);
  return Message(format, arguments...);
}

// The system's error text of a code, as the library's error box shows it:
// "DOS Error N" where the table has none.
std::string ErrorText(platform::HINSTANCE instance, int code) {
  char format[kStringRoom] = {};
  // The string's number is the base plus the code, so code 2 looks up string 602; a length of zero
  // or less means that there is no such string.
  if (platform::LoadString(instance, static_cast<platform::UINT>(kErrorTextBase + code), format, sizeof format) <= 0) {
    return Message("DOS Error %d", code);
  }
  // The empty argument fills a place for text in the format, should it have one.
  return Message(format, "");
}

// On failure error holds the finished message, and on success it is left alone. A result newly
// added to LoadResult needs a case here, or the load fails without a message.
bool Load(const std::string& name, platform::HINSTANCE instance, saldora::Ledger& ledger, std::string& error) {
  PlatformLedgerFileSystem files;
  std::string path;
  const saldora::LoadOutcome outcome =
      LoadLedgerFileNamed(name, std::string::npos, files, ledger, path);
  switch (outcome.result) {
    case saldora::LoadResult::kLoaded:
      return true;
    case saldora::LoadResult::kCannotOpen:
      // The box shows the path in the program's character set; here it is
      // the host's, as the shell gave it.
      error = Message(instance, kCannotOpenString, platform::Utf8ToAnsi(path));
      break;
    case saldora::LoadResult::kNotForThisProgram:
      error = Message(instance, kNotForThisProgramString);
      break;
    case saldora::LoadResult::kWrongVersion:
      error = Message(instance, kOtherVersionString);
      break;
    case saldora::LoadResult::kReadFailed:
      // The reason is read from the last file error, so no other file call may come between the
      // load and this line.
      error = ErrorText(instance, platform::GetLastFileError());
      break;
  }
  return false;
}

// Accepts digits only, with no sign or space. Four digits at most keep the value at 9999 or below,
// which fits int16_t; "12" goes from 1 to 1 * 10 + 2 = 12. A longer run of digits counts as no
// number, so ResolveViewWord tries it as an account name.
std::optional<int16_t> Number(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return static_cast<int16_t>(value);
}

// An exact match returns at once, even after looser ones were counted. With accounts "Ruoka" and
// "RUOKA", the word "RUOKA" gives index 1, while "ruoka" matches both without case and so gives
// nothing.
std::optional<int16_t> AccountNamed(std::string_view utf8, const saldora::Ledger& ledger) {
  const std::string name = platform::Utf8ToAnsi(utf8);
  std::optional<int16_t> found;
  int matches = 0;
  for (int16_t i = 0; i < ledger.accountCount; ++i) {
    const std::string_view account = saldora::GetAccountName(ledger, i);
    if (account == name) return i;
    if (platform::AnsiSameWithoutCase(account, name)) {
      found = i;
      ++matches;
    }
  }
  if (matches == 1) return found;
  return std::nullopt;
}

}  // namespace

std::optional<reports::ViewChoice> ResolveViewWord(std::string_view word, const saldora::Ledger& ledger,
                                                   bool graphicsOn) {
  using reports::ViewChoice;
  if (word == "list") return ViewChoice{state::CMD_VIEW_TRANSACTIONS, graphicsOn, 0};
  if (word == "months") return ViewChoice{state::CMD_VIEW_TOTALS_BY_MONTH, graphicsOn, 0};
  if (word == "accounts") return ViewChoice{state::CMD_VIEW_TOTALS_BY_ACCOUNT, graphicsOn, 0};
  constexpr std::string_view kMonth = "month=";
  if (word.starts_with(kMonth)) {
    const std::optional<int16_t> month = Number(word.substr(kMonth.size()));
    if (!month || *month < 1 || *month > saldora::kMonths) return std::nullopt;
    // The word counts months from 1 and the view from 0: month=3 becomes 2.
    return ViewChoice{state::CMD_VIEW_MONTHLY, graphicsOn, static_cast<int16_t>(*month - 1)};
  }
  constexpr std::string_view kAccount = "account=";
  if (word.starts_with(kAccount)) {
    const std::string_view which = word.substr(kAccount.size());
    if (const std::optional<int16_t> number = Number(which)) {
      // A word that reads as a number is not tried as a name afterwards: in a ledger of 12
      // accounts, account=13 names nothing even if an account is called "13".
      if (*number < 1 || *number > ledger.accountCount) return std::nullopt;
      return ViewChoice{state::CMD_VIEW_ACCOUNTS_BY_MONTH, graphicsOn, static_cast<int16_t>(*number - 1)};
    }
    if (const std::optional<int16_t> account = AccountNamed(which, ledger)) {
      return ViewChoice{state::CMD_VIEW_ACCOUNTS_BY_MONTH, graphicsOn, *account};
    }
  }
  return std::nullopt;
}

OutputResult ProduceOutput(const CommandLine& line, platform::HINSTANCE instance,
                           const state::DateSettings& dates) {
  OutputResult result;
  // The ledger gets its calendar as two functions of the support library, which work out the day
  // of the year and the month.
  saldora::Ledger ledger(saldora::LedgerCalendar{&UGETYDAY, &UGETMONTH});
  if (!Load(line.fileName, instance, ledger, result.error)) {
    result.status = 1;
    return result;
  }
  // The journal covers the whole ledger, so the view word is not looked at and cannot fail the
  // run.
  if (line.action == CommandLine::Action::kJournal) {
    result.output = reports::RenderJournal(ledger);
    return result;
  }
  const std::optional<reports::ViewChoice> choice = ResolveViewWord(line.view, ledger, line.graphics);
  if (!choice) {
    result.status = 2;
    // This text and the view word are UTF-8 already and so bypass Message, which would convert
    // them a second time.
    result.error = std::string(platform::GetProgramName()) + ": näkymää '" + line.view +
                   "' ei ole tässä kirjanpidossa\n";
    return result;
  }
  const reports::ViewTexts texts = reports::ViewTexts::Load(instance);
  result.output = line.csv ? reports::RenderViewCsv(ledger, texts, *choice)
                           : reports::RenderViewText(reports::ComputeViewText(ledger, texts, *choice, dates), true);
  return result;
}

// Each round drops what was written: of 10 bytes with 4 taken, the last 6 go out next. Empty text
// succeeds without a call.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      // An interrupted call wrote nothing, so the same text is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

int RunOutputCommand(const CommandLine& line, platform::HINSTANCE instance) {
  const OutputResult result = ProduceOutput(line, instance, state::ReadDateSettings());
  if (!result.error.empty()) WriteAll(STDERR_FILENO, result.error);
  // The status of a failed run is returned before standard output is touched, so a reader there
  // gets no partial result.
  if (result.status != 0) return result.status;
  // A reader that has gone is no failure of ours: whether the signal ends
  // the process or the write reports it, nothing more is said.
  std::signal(SIGPIPE, SIG_DFL);
  if (!WriteAll(STDOUT_FILENO, result.output)) {
    // Reached when the signal did not end the process, for instance because it is blocked. The
    // test must directly follow WriteAll, before another call can change errno.
    if (errno == EPIPE) return 0;
    const std::string message =
        std::string(platform::GetProgramName()) + ": tulosteen kirjoitus ei onnistunut: " + std::strerror(errno) + "\n";
    // The message is put together before this write, whose own failure would replace the errno it
    // reports.
    WriteAll(STDERR_FILENO, message);
    return 1;
  }
  return 0;
}

}  // namespace app
