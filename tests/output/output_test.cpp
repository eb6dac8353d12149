// saldora --print and --journal as a script runs them: no terminal, the
// example ledger's views compared with the golden files of golden/ (set
// SALDORA_UPDATE_GOLDEN=1 to rewrite them after a change that is meant, and
// read the difference), the journal's balances as hledger reads them
// against the ledger's own sums, the messages and exit statuses of files
// that do not load and views that do not exist, and a reader that closes
// the pipe early.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ledger/ledger_file.h"
#include "reports/journal.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/support/temporary_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
  int status = -1;   // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

class OutputTest : public ::testing::Test {
 protected:
  OutputTest() {
    EXPECT_TRUE(folder_.ok()) << folder_.why();
    fs::create_directory(folder_.path() / "settings");
  }

  // Runs a program with the words, standard input from /dev/null and
  // standard output and error into files; the environment holds no TERM and
  // an empty settings folder, so the dates are month-day-year, and a UTF-8
  // locale.
  Outcome RunProgram(const std::string& program, const std::vector<std::string>& words,
                     bool closedOutput = false) {
    const std::string out = folder_.PathOf("out"), err = folder_.PathOf("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    int pipeEnds[2] = {-1, -1};
    if (closedOutput) {
      EXPECT_EQ(pipe(pipeEnds), 0);
      posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
      posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
      posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    } else {
      posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const std::string config = "XDG_CONFIG_HOME=" + folder_.PathOf("settings");
    const std::string stateHome = "XDG_STATE_HOME=" + folder_.PathOf("state");
    const char* path = std::getenv("PATH");
    const std::string pathVariable = std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin");
    // hledger reads its files in the locale's character set.
    std::string language = "LANG=C.UTF-8";
    std::vector<char*> environment{const_cast<char*>(config.c_str()), const_cast<char*>(stateHome.c_str()),
                                   const_cast<char*>(pathVariable.c_str()), language.data(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (closedOutput) {
      // The reader is gone before the first byte is written.
      close(pipeEnds[0]);
      close(pipeEnds[1]);
    }
    Outcome outcome;
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(spawned);
      return outcome;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (!closedOutput) outcome.out = ReadAll(out);
    outcome.err = ReadAll(err);
    return outcome;
  }

  Outcome Saldora(std::vector<std::string> words) { return RunProgram(SALDORA_BINARY, words); }

  std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }

 private:
  test_support::TemporaryFolder folder_{"saldora-output"};
};

TEST_F(OutputTest, EveryViewOfTheExampleLedgerMatchesItsGoldenFile) {
  const bool update = std::getenv("SALDORA_UPDATE_GOLDEN") != nullptr;
  const struct {
    std::vector<std::string> options;
    const char* golden;
  } cases[] = {
      {{"--print", "list"}, "list.txt"},
      {{"--print", "list", "--csv"}, "list.csv"},
      {{"--print", "months"}, "months.txt"},
      {{"--print", "months", "--csv"}, "months.csv"},
      {{"--print", "accounts"}, "accounts.txt"},
      {{"--print", "accounts", "--graphics"}, "accounts-graphics.txt"},
      {{"--print", "accounts", "--csv"}, "accounts.csv"},
      // An income account by its number, an expense account by its name.
      {{"--print", "account=1"}, "account-1.txt"},
      {{"--print", "account=1", "--graphics"}, "account-1-graphics.txt"},
      {{"--print", "account=1", "--csv"}, "account-1.csv"},
      {{"--print", "account=Ruoka"}, "account-ruoka.txt"},
      {{"--print", "account=Ruoka", "--graphics"}, "account-ruoka-graphics.txt"},
      {{"--print", "account=Ruoka", "--csv"}, "account-ruoka.csv"},
      {{"--print", "month=3"}, "month-3.txt"},
      {{"--print", "month=3", "--graphics"}, "month-3-graphics.txt"},
      {{"--print", "month=3", "--csv"}, "month-3.csv"},
      {{"--print", "month=12", "--graphics"}, "month-12-graphics.txt"},
      {{"--journal"}, "1992.journal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    std::vector<std::string> words = c.options;
    words.push_back(SALDORA_EXAMPLE_LEDGER_FILE);
    const Outcome outcome = Saldora(words);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    const std::string golden = std::string(SALDORA_GOLDEN_FOLDER) + "/" + c.golden;
    if (update) std::ofstream(golden, std::ios::binary | std::ios::trunc) << outcome.out;
    EXPECT_EQ(outcome.out, ReadAll(golden)) << "rewrite with SALDORA_UPDATE_GOLDEN=1 where the change is meant";
  }
}

TEST_F(OutputTest, GraphicsChangeNothingInTheViewsWithoutBars) {
  for (const char* view : {"list", "months"}) {
    SCOPED_TRACE(view);
    const Outcome plain = Saldora({"--print", view, SALDORA_EXAMPLE_LEDGER_FILE});
    const Outcome graphics = Saldora({"--print", view, "--graphics", SALDORA_EXAMPLE_LEDGER_FILE});
    EXPECT_EQ(plain.status, 0);
    EXPECT_FALSE(plain.out.empty());
    EXPECT_EQ(graphics.out, plain.out);
  }
}

TEST_F(OutputTest, HledgerReadsTheJournalWithTheBalanceOfEveryAccount) {
  if (RunProgram("hledger", {"--version"}).status != 0) GTEST_SKIP() << "hledger is not installed";
  const std::string journal = PathOf("1992.journal");
  std::ofstream(journal, std::ios::binary) << Saldora({"--journal", SALDORA_EXAMPLE_LEDGER_FILE}).out;
  // "account","balance" per line; no name of the example holds a quote.
  const Outcome read = RunProgram("hledger", {"-f", journal, "balance", "--flat", "--no-total", "-O", "csv"});
  ASSERT_EQ(read.status, 0) << read.err;
  std::map<std::string, std::string> balances;
  std::istringstream lines(read.out);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t comma = line.find("\",\"");
    if (line.size() < 2 || line.front() != '"' || comma == std::string::npos) continue;
    balances[line.substr(1, comma - 1)] = line.substr(comma + 3, line.rfind('"') - comma - 3);
  }

  saldora::Ledger ledger = saldora::testing::MakeLedger();
  std::ifstream in(SALDORA_EXAMPLE_LEDGER_FILE, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(saldora::DecodeLedgerFile(bytes, ledger), saldora::LoadResult::kLoaded);
  const auto cents = [](double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return std::string(text);
  };
  int checked = 0;
  for (int16_t i = 0; i < ledger.accountCount; ++i) {
    const saldora::AccountRecord& account = ledger.accounts[static_cast<std::size_t>(i)];
    const bool expense = account.kind != saldora::kIncomeAccount;
    const double ours = expense ? account.totalExpense : -account.totalIncome;
    const std::string name = reports::JournalAccountName(ledger, i);
    SCOPED_TRACE(name);
    // An account without transactions has no balance there.
    if (ours == 0 && balances.count(name) == 0) continue;
    EXPECT_EQ(balances[name], cents(ours));
    ++checked;
  }
  EXPECT_GT(checked, 0);
  // The balancing account ends at the year's closing balance.
  const saldora::LedgerTotals& totals = ledger.totals;
  EXPECT_EQ(balances[reports::kBalancingAccount],
            cents((totals.openingBalance + totals.totalIncome) - totals.totalExpense));
}

TEST_F(OutputTest, AFileThatDoesNotLoadGivesTheProgramsMessageAndStatus1) {
  std::ofstream(PathOf("muistio.SDO")) << "ei kirjanpito\n";
  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      {PathOf("puuttuu.SDO"), "Ei voi avata:\n" + PathOf("puuttuu.SDO") + "\n"},
      {PathOf("muistio.SDO"), "Tiedosto ei sovi t\xC3\xA4m\xC3\xA4n ohjelman k\xC3\xA4ytt\xC3\xB6\xC3\xB6n!\n"},
  };
  for (const auto& c : cases) {
    for (const char* action : {"--print", "--journal"}) {
      SCOPED_TRACE(c.file + " " + action);
      std::vector<std::string> words{action};
      if (std::string(action) == "--print") words.push_back("months");
      words.push_back(c.file);
      const Outcome outcome = Saldora(words);
      EXPECT_EQ(outcome.status, 1);
      EXPECT_EQ(outcome.out, "");
      EXPECT_EQ(outcome.err, c.message);
    }
  }
}

TEST_F(OutputTest, AViewOrOptionThatIsWrongNamesItselfAndGivesStatus2) {
  const struct {
    std::vector<std::string> words;
    const char* named;
  } cases[] = {
      {{"--print", "vuosi", SALDORA_EXAMPLE_LEDGER_FILE}, "'vuosi'"},
      {{"--print", "month=13", SALDORA_EXAMPLE_LEDGER_FILE}, "'month=13'"},
      {{"--print", "list", "--pdf", SALDORA_EXAMPLE_LEDGER_FILE}, "'--pdf'"},
      // Only the ledger tells which accounts there are.
      {{"--print", "account=31", SALDORA_EXAMPLE_LEDGER_FILE}, "'account=31'"},
      {{"--print", "account=0", SALDORA_EXAMPLE_LEDGER_FILE}, "'account=0'"},
      {{"--print", "account=Ruokaa", SALDORA_EXAMPLE_LEDGER_FILE}, "'account=Ruokaa'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    const Outcome outcome = Saldora(c.words);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find(c.named), std::string::npos) << outcome.err;
  }
  // A name in other letters' case is the account still.
  const Outcome byName = Saldora({"--print", "account=ruoka", SALDORA_EXAMPLE_LEDGER_FILE});
  EXPECT_EQ(byName.status, 0);
  EXPECT_EQ(byName.out, Saldora({"--print", "account=Ruoka", SALDORA_EXAMPLE_LEDGER_FILE}).out);
}

TEST_F(OutputTest, AReaderThatHasGoneEndsTheRunQuietly) {
  const Outcome outcome = RunProgram(SALDORA_BINARY, {"--print", "list", SALDORA_EXAMPLE_LEDGER_FILE}, true);
  // Ended by the signal, as the tools of a pipeline are; and nothing said.
  EXPECT_TRUE(outcome.status == 128 + SIGPIPE || outcome.status == 0) << outcome.status;
  EXPECT_EQ(outcome.err, "");
}

}  // namespace
