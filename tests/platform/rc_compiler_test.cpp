// The resource compiler: its Windows-1252 converter, the meaning of
// expressions and text resources, and the saldora_rc executable on good and
// bad scripts (exit status, the "file:line:" of the message, and no output
// left behind).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/styles.h"
#include "tests/support/temporary_folder.h"
#include "tools/rc/cp1252.h"
#include "tools/rc/diagnostics.h"
#include "tools/rc/parser.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class TempFolder {
 public:
  const fs::path& path() const { return folder_.path(); }

  // Binary mode keeps CR, LF and NUL bytes as given. The stream is a temporary, so the file is
  // flushed and closed when the statement ends. Folders named in name must exist already: none are
  // made here, and a failed open is not reported.
  void Write(const std::string& name, std::string_view content) const {
    std::ofstream(path() / name, std::ios::binary) << content;
  }

 private:
  test_support::TemporaryFolder folder_{"saldora-rc"};
};

// A file that is missing or cannot be opened reads as empty text, so callers that care about the
// difference check for the file themselves.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// ---- Windows-1252 ------------------------------------------------------------

TEST(Cp1252, EveryByteAndItsCodePointMapBothWays) {
  // The code points of bytes 0x80 to 0x9F, in order. A 0 marks the five bytes that have no
  // character: 0x81, 0x8D, 0x8F, 0x90 and 0x9D.
  const char32_t highBlock[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
  };
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int value = 0; value < 256; ++value) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << value);
    const auto byte = static_cast<unsigned char>(value);
    // Outside the block a byte and its code point are the same number, as with 0xE4 and U+00E4.
    // Inside it the table decides: 0x80 gives U+20AC.
    const char32_t codePoint = value >= 0x80 && value < 0xA0 ? highBlock[value - 0x80] : byte;
    // Byte 0 is left out of this branch because its code point really is 0, while a 0 from the
    // table means that there is no character.
    if (codePoint == 0 && value != 0) {
      EXPECT_FALSE(Cp1252ToCodePoint(byte).has_value());
      // The C1 control of the same number is no 1252 character either.
      EXPECT_FALSE(CodePointTo1252(byte).has_value());
      continue;
    }
    // These two checks end the test on failure, because the lines after them dereference the
    // optional.
    ASSERT_TRUE(Cp1252ToCodePoint(byte).has_value());
    EXPECT_EQ(*Cp1252ToCodePoint(byte), codePoint);
    ASSERT_TRUE(CodePointTo1252(codePoint).has_value());
    EXPECT_EQ(*CodePointTo1252(codePoint), byte);
  }
  EXPECT_FALSE(CodePointTo1252(0x80).has_value());  // the C1 control, not the euro sign
  EXPECT_FALSE(CodePointTo1252(0x2603).has_value());
  // U+0100 cut down to one byte would be 0, so this catches a conversion that drops the high bits
  // instead of refusing.
  EXPECT_FALSE(CodePointTo1252(0x100).has_value());
}

TEST(Cp1252, Utf8IsReadStrictly) {
  // The offset is that of the first byte of the bad sequence, not of the byte where decoding gave
  // up. In "x\xC3(" the '(' at 2 is what breaks the sequence, but the error is at 1, where the
  // lead byte stands.
  const struct {
    std::string_view utf8;
    bool ok;
    std::string_view ansi;  // when ok
    std::size_t offset;     // of the error otherwise
  } cases[] = {
      {"V\xC3\xA4\xC3\xA4r\xC3\xA4", true, "V\xE4\xE4r\xE4", 0},
      {"\xE2\x82\xAC 5", true, "\x80 5", 0},
      {"ab\xC3", false, "", 2},             // cut short
      {"a\xC0\xA4", false, "", 1},          // overlong form of U+0024
      {"\xED\xA0\x80", false, "", 0},       // a surrogate
      {"ok\x80", false, "", 2},             // a lone continuation byte
      {"\xF4\x90\x80\x80", false, "", 0},   // beyond U+10FFFF
      {"x\xC3(", false, "", 1},             // a lead byte without its continuation
      {"\xE2\x98\x83", false, "", 0},       // valid, but not in 1252
  };
  for (const auto& c : cases) {
    // PrintToString escapes the broken bytes, which keeps the failure output readable.
    SCOPED_TRACE(testing::PrintToString(std::string(c.utf8)));
    std::string out;
    ConversionError error;
    // The outcome must be right before anything else is looked at, since out is compared only
    // after success and error.offset only after failure.
    ASSERT_EQ(Utf8To1252(c.utf8, out, error), c.ok);
    if (c.ok) {
      EXPECT_EQ(out, c.ansi);
    } else {
      EXPECT_EQ(error.offset, c.offset);
    }
  }
}

// ---- Scripts compiled in-process --------------------------------------------------

uint32_t IdOf(const std::string& expression) {
  // The expression is evaluated as the id of a single string. Its result therefore has to be a
  // valid string id, 0 to 65535, though steps on the way may go below zero, as in "-1 + 2".
  const Script script = CompileScript("#define TEN 10\nSTRINGTABLE BEGIN " + expression + ", \"x\" END\n",
                                      "expr.rc", "");
  return script.strings.at(0).id;
}

TEST(RcScript, ExpressionsFollowCPrecedence) {
  // "TEN - 2 - 3" is 5 only when subtraction groups from the left; grouped from the right it would
  // be 10 - (2 - 3) = 11. In "-1 + 2" the sign binds to the 1 alone, which gives 1 and not -3. TEN
  // comes from the #define in IdOf, and VK_F1 and IDNO are names the compiler knows by itself.
  const struct {
    const char* expression;
    uint32_t value;
  } cases[] = {
      {"1 + 2 | 4", 7},   {"(1 | 2) + 4", 7},   {"1 | 2 + 4", 7},    {"TEN + 1", 11},
      {"-1 + 2", 1},      {"~0 & 0xFF", 255},   {"6 & 3", 2},        {"0x10L", 16},
      {"(TEN)", 10},      {"TEN - 2 - 3", 5},   {"VK_F1 - VK_F1", 0}, {"IDNO", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(IdOf(c.expression), c.value);
  }
}

TEST(RcScript, NotTakesBitsAwayFromAControlsDefaults) {
  // Each style expression changes the defaults of its control's keyword instead of replacing them.
  // NOT clears only the operand next to it, so the second button loses WS_TABSTOP and WS_VISIBLE
  // but gains the WS_GROUP written between them.
  const Script script = CompileScript(
      "D DIALOG 0, 0, 10, 10 BEGIN\n"
      "  PUSHBUTTON \"a\", 1, 0, 0, 5, 5, NOT WS_TABSTOP\n"
      "  PUSHBUTTON \"b\", 2, 0, 0, 5, 5, NOT WS_TABSTOP | WS_GROUP | NOT WS_VISIBLE\n"
      "  CONTROL \"c\", 3, \"edit\", ES_MULTILINE, 0, 0, 5, 5\n"
      "END\n",
      "styles.rc", "");
  const auto& controls = script.dialogs.at(0).controls;
  EXPECT_EQ(controls[0].style, platform::WS_CHILD | platform::WS_VISIBLE | platform::BS_PUSHBUTTON);
  EXPECT_EQ(controls[1].style, platform::WS_CHILD | platform::WS_GROUP);
  // CONTROL adds WS_CHILD and WS_VISIBLE by itself but no WS_TABSTOP, so a script has to ask for
  // that one.
  EXPECT_EQ(controls[2].style, platform::WS_CHILD | platform::WS_VISIBLE | platform::ES_MULTILINE);
  // The script says "edit"; the class name is stored in capitals.
  EXPECT_EQ(controls[2].className, "EDIT");
}

TEST(RcScript, TextResourcesGetCrLfAndOtherTypesStayAsTheyAre) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  folder.Write("mixed.txt", "\xEF\xBB\xBFunix\nwindows\r\nold mac\rt\xC3\xA4m\xC3\xA4");
  // The length is given because the second byte is NUL, which would otherwise end the string after
  // one byte.
  folder.Write("raw.bin", std::string("\xFF\x00\r\n", 4));
  const Script script = CompileScript("T TEXT \"mixed.txt\"\nB 300 \"raw.bin\"\n", "types.rc",
                                      folder.path().string());
  ASSERT_EQ(script.customs.size(), 2u);
  // The byte order mark is gone, LF, CR LF and a lone CR have all become CR LF, and each two-byte
  // UTF-8 letter is now one byte of Windows-1252.
  EXPECT_EQ(script.customs[0].bytes, "unix\r\nwindows\r\nold mac\r\nt\xE4m\xE4");
  EXPECT_EQ(script.customs[1].type.number, 300);
  // Type 300 is not text, so its bytes stay as they are, including 0xFF, which is not valid UTF-8.
  EXPECT_EQ(script.customs[1].bytes, std::string("\xFF\x00\r\n", 4));
  EXPECT_EQ(script.filesRead.size(), 2u);
}

TEST(RcScript, IncludedScriptsAndHeadersJoinTheScript) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  // Write makes no folders, so they have to exist before the files go in.
  fs::create_directories(folder.path() / "parts" / "art");
  fs::create_directories(folder.path() / "root" / "app");
  // A header as the program writes one: comments, a namespace, a type
  // alias, qualified and unqualified names, a string constant to pass over.
  folder.Write("root/app/ids.h",
               "// The commands.\n"
               "#pragma once\n"
               "#include \"platform/types.h\"\n"
               "namespace app {\n"
               "using Kind = platform::UINT;\n"
               "inline constexpr platform::UINT CMD_OPEN = 202;  // opens\n"
               "/* inline constexpr int CMD_HIDDEN = 1; */\n"
               "inline constexpr Kind kFirst = app::CMD_OPEN;\n"
               "static constexpr int kBack = -1;\n"
               "inline constexpr int IDM_MAIN = 0x65u;\n"
               "inline constexpr const char* kFile = \"X.INI\";\n"
               "inline constexpr int IDOK = 1;\n"
               "}  // namespace app\n");
  // An included script finds its image beside itself, and the header in the
  // include folder.
  folder.Write("parts/dialog.rc",
               "#include \"app/ids.h\"\n"
               "D DIALOG 0, 0, 9, 9\nBEGIN\n  PUSHBUTTON \"&Avaa\", CMD_OPEN, 0, 0, 5, 5\nEND\n"
               "1 ICON \"art/one.pic\"\n");
  folder.Write("parts/art/one.pic", "size 1 1\npixels\n#\n");
  const std::string root = (folder.path() / "root").string();
  // Two search rules meet here. parts/dialog.rc is found from the folder passed for the main
  // script, app/ids.h through the include folder root, and art/one.pic beside dialog.rc. The
  // constants reach the main script as well: kFirst follows app::CMD_OPEN to 202, and kBack + 2 is
  // -1 + 2 = 1. The header's own IDOK is accepted because it agrees with the built-in value.
  const Script script = CompileScript(
      "#include \"parts/dialog.rc\"\n"
      "IDM_MAIN MENU BEGIN MENUITEM \"&Avaa\", CMD_OPEN END\n"
      "STRINGTABLE { kFirst, \"a\" kBack + 2, \"b\" }\n",
      "main.rc", folder.path().string(), {root});

  ASSERT_EQ(script.menus.size(), 1u);
  EXPECT_EQ(script.menus[0].name.number, 0x65);
  EXPECT_EQ(script.menus[0].items.at(0).id, 202u);
  ASSERT_EQ(script.dialogs.size(), 1u);
  EXPECT_EQ(script.dialogs[0].controls.at(0).id, 202);
  EXPECT_EQ(script.icons.size(), 1u);
  ASSERT_EQ(script.strings.size(), 2u);
  EXPECT_EQ(script.strings[0].id, 1u);  // sorted across the scripts
  EXPECT_EQ(script.strings[1].id, 202u);
  // Only the file names are compared, in the order the files were read. platform/types.h is not
  // among them although the header includes it: an #include inside a header is passed over, so
  // that file need not exist.
  std::vector<std::string> read;
  for (const std::string& file : script.filesRead) read.push_back(fs::path(file).filename().string());
  EXPECT_EQ(read, (std::vector<std::string>{"dialog.rc", "ids.h", "one.pic"}));

  // The includer's folder comes before the include folders.
  folder.Write("ids.h", "constexpr int CMD_OPEN = 7;\n");
  // Two files answer to "ids.h" now: the one beside the script, where CMD_OPEN is 7, and the one
  // in root/app, where it is 202. The id therefore shows which was taken.
  const Script beside = CompileScript("#include \"ids.h\"\nSTRINGTABLE { CMD_OPEN, \"x\" }\n", "main.rc",
                                      folder.path().string(), {(folder.path() / "root" / "app").string()});
  EXPECT_EQ(beside.strings.at(0).id, 7u);
}

// ---- The executable ------------------------------------------------------------

struct Outcome {
  // Stays -1 when the command did not end with a normal exit, so it cannot be mistaken for an exit
  // status.
  int status = -1;
  std::string errors;
};

// Runs saldora_rc in folder on bad.rc, as a build would.
Outcome RunCompiler(const TempFolder& folder, const std::string& options = "") {
  // The command changes into the folder first, so the script is passed as plain bad.rc and
  // messages begin with that name instead of a temporary path. The options come before the script,
  // and a relative folder among them is taken from there.
  const std::string command = "cd '" + folder.path().string() + "' && '" SALDORA_RC_PATH
                              "' --module test::kModule --output out.cpp --depfile out.d " +
                              options + " bad.rc 2> errors.txt";
  // std::system returns a wait status, not the exit status itself, so the macros have to take it
  // apart.
  const int raw = std::system(command.c_str());
  Outcome run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.errors = ReadAll(folder.path() / "errors.txt");
  return run;
}

TEST(RcExecutable, BadScriptsNameTheFileAndLine) {
  const struct {
    const char* what;
    std::string_view script;
    const char* otherFile;  // name of a file the script reads, or null
    std::string_view otherContent;
    const char* expected;  // the start of the message
  } cases[] = {
      {"an unknown name", "1 MENU\nBEGIN\n  MENUITEM \"x\", CMD_MISSING\nEND\n", nullptr, "",
       "bad.rc:3: unknown name CMD_MISSING"},
      {"lines counted through a block comment",
       "/* one\n   two */\nSTRINGTABLE\nBEGIN\n  1, \"a\"\n  1, \"b\"\nEND\n", nullptr, "",
       "bad.rc:6: string 1 is defined twice"},
      {"a character 1252 lacks", "STRINGTABLE\nBEGIN\n  1, \"lumiukko \xE2\x98\x83\"\nEND\n", nullptr,
       "", "bad.rc:3: the character \"\xE2\x98\x83\" (U+2603) is not in Windows-1252"},
      {"a C1 control", "STRINGTABLE { 1, \"\xC2\x81\" }\n", nullptr, "",
       "bad.rc:1: the character"},
      {"broken UTF-8 in a string", "STRINGTABLE {\n  1, \"\xE4\" }\n", nullptr, "",
       "bad.rc:2: invalid UTF-8"},
      {"an unterminated string", "STRINGTABLE {\n  1, \"abc\n}\n", nullptr, "",
       "bad.rc:2: unterminated string"},
      {"an unknown escape", "STRINGTABLE { 1, \"a\\qb\" }\n", nullptr, "",
       "bad.rc:1: unknown escape \"\\q\""},
      {"a letter outside a string", "STRINGTABLE { 1, \"a\" }\n\xC3\xA4\n", nullptr, "",
       "bad.rc:2: unexpected non-ASCII character"},
      {"a missing END", "1 MENU\nBEGIN\n  POPUP \"x\"\n  BEGIN\n  END\n", nullptr, "",
       "bad.rc:5: expected MENUITEM, POPUP or END, found the end of the file"},
      {"an unterminated comment", "STRINGTABLE { }\n/* open\n\n", nullptr, "",
       "bad.rc:2: unterminated comment"},
      {"SHIFT on a character", "1 ACCELERATORS\nBEGIN\n  \"a\", 5, SHIFT\nEND\n", nullptr, "",
       "bad.rc:3: SHIFT and CONTROL need VIRTKEY"},
      {"two characters as a key", "1 ACCELERATORS { \"ab\", 1 }\n", nullptr, "",
       "bad.rc:1: an accelerator key in quotes is one character"},
      {"an unknown accelerator option", "1 ACCELERATORS {\n VK_F1, 1, VIRTKEY, HYPER }\n", nullptr,
       "", "bad.rc:2: unknown accelerator option HYPER"},
      {"names that differ only in case", "a DIALOG 0, 0, 9, 9\nBEGIN\nEND\nA DIALOG 0, 0, 9, 9\nBEGIN\nEND\n",
       nullptr, "", "bad.rc:4: DIALOG A is defined twice"},
      {"a missing #include", "\n#include \"ids.h\"\n", nullptr, "",
       "bad.rc:2: cannot find the included file \"ids.h\""},
      {"an #include without quotes", "#include ids\n", nullptr, "",
       "bad.rc:1: expected the included file's name in quotes, found ids"},
      {"a script that includes itself", "#include \"part.rc\"\n", "part.rc", "\n#include \"bad.rc\"\n",
       "part.rc:2: \"bad.rc\" includes itself"},
      {"an error inside an included script", "#include \"part.rc\"\n", "part.rc",
       "STRINGTABLE\nBEGIN\n  1, \"a\"\n  1, \"b\"\nEND\n", "part.rc:4: string 1 is defined twice"},
      {"a string in both scripts", "STRINGTABLE { 1, \"a\" }\n#include \"part.rc\"\n", "part.rc",
       "STRINGTABLE { 1, \"b\" }\n", "part.rc:1: string 1 is defined twice"},
      {"a header value the compiler cannot follow", "#include \"ids.h\"\n", "ids.h",
       "// ids\ninline constexpr int A = 1;\ninline constexpr int B = A + 1;\n",
       "ids.h:3: the value of B is neither a number nor a name"},
      {"a header constant over two lines", "#include \"ids.h\"\n", "ids.h", "inline constexpr int A =\n    1;\n",
       "ids.h:1: cannot read this constexpr line"},
      {"a header value naming nothing", "#include \"ids.h\"\n", "ids.h", "constexpr int A = app::MISSING;\n",
       "ids.h:1: the value of A names no known constant"},
      {"a header and the script disagree", "#define CMD_X 5\n#include \"ids.h\"\n", "ids.h",
       "constexpr int CMD_X = 6;\n", "ids.h:1: CMD_X is defined with another value"},
      {"a header gives a built-in another value", "#include \"ids.h\"\n", "ids.h", "constexpr int IDOK = 3;\n",
       "ids.h:1: IDOK is a built-in constant with another value"},
      {"a redefined built-in", "#define WS_CHILD 1\n", nullptr, "",
       "bad.rc:1: WS_CHILD is a built-in constant"},
      {"a #define without a value", "#define X\n", nullptr, "", "bad.rc:1: #define X needs a value"},
      {"NOT outside a style", "STRINGTABLE\nBEGIN\n  NOT 1, \"x\"\nEND\n", nullptr, "",
       "bad.rc:3: NOT is allowed only in a style"},
      {"resource number 0", "0 MENU BEGIN END\n", nullptr, "",
       "bad.rc:1: a resource number must be 1 to 65535, not 0"},
      {"a string id too large", "STRINGTABLE { 70000, \"x\" }\n", nullptr, "",
       "bad.rc:1: a string id must be 0 to 65535, not 70000"},
      {"a bad number", "STRINGTABLE { 12abc, \"x\" }\n", nullptr, "", "bad.rc:1: bad number \"12abc\""},
      {"an unknown menu option", "1 MENU\nBEGIN\n  MENUITEM \"x\", 1, BOLD\nEND\n", nullptr, "",
       "bad.rc:3: unknown menu option BOLD"},
      {"a missing comma", "D DIALOG 0, 0, 9, 9\nBEGIN\n  LTEXT \"x\" -1, 0, 0, 5, 5\nEND\n",
       nullptr, "", "bad.rc:3: expected ',', found '-'"},
      {"an unknown control", "D DIALOG 0, 0, 9, 9\nBEGIN\n\n  SCROLLBAR 1, 0, 0, 5, 5\nEND\n",
       nullptr, "", "bad.rc:4: expected a control or END, found SCROLLBAR"},
      {"a statement keyword as a name", "\nBEGIN\n", nullptr, "",
       "bad.rc:2: expected a resource name or a statement, found BEGIN"},
      {"a missing image", "1 ICON \"missing.pic\"\n", nullptr, "",
       "bad.rc:1: cannot read \"missing.pic\""},
      {"a short row", "\n\n1 ICON \"img.pic\"\n", "img.pic", "size 3 2\npixels\n...\n..\n",
       "img.pic:4: a row of 2 symbols, not 3"},
      {"a hot spot in an icon", "1 ICON \"img.pic\"\n", "img.pic", "size 1 1\nhotspot 0 0\npixels\n.\n",
       "img.pic:2: an icon has no hot spot"},
      {"a symbol without a colour", "1 CURSOR \"img.pic\"\n", "img.pic", "; x\nsize 2 1\npixels\n.x\n",
       "img.pic:4: the symbol 'x' has no colour"},
      {"a hot spot outside", "1 CURSOR \"img.pic\"\n", "img.pic", "size 2 2\nhotspot 2 0\npixels\n..\n..\n",
       "img.pic:3: the hot spot lies outside the picture"},
      {"too few rows", "1 ICON \"img.pic\"\n", "img.pic", "size 2 3\npixels\n..\n..\n",
       "img.pic:4: the picture has 2 rows, not 3"},
      {"too many rows", "1 ICON \"img.pic\"\n", "img.pic", "size 2 1\npixels\n..\n..\n",
       "img.pic:4: more rows than the picture's height"},
      {"a bad colour", "1 ICON \"img.pic\"\n", "img.pic", "size 1 1\ncolor r red\npixels\nr\n",
       "img.pic:2: a colour is #RRGGBB"},
      {"a help text character 1252 lacks", "HELPTEXT TEXT \"help.txt\"\n", "help.txt",
       "first\nsecond\nthird \xE2\x98\x83\n", "help.txt:3: the character"},
      {"broken UTF-8 in a help text", "HELPTEXT TEXT \"help.txt\"\n", "help.txt", "ok\n\xFF\n",
       "help.txt:2: invalid UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps the second file of one case from being found by the next.
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    folder.Write("bad.rc", c.script);
    if (c.otherFile != nullptr) folder.Write(c.otherFile, c.otherContent);
    // Outputs of an earlier good run must not survive a failed one.
    folder.Write("out.cpp", "stale");
    folder.Write("out.d", "stale");

    const Outcome run = RunCompiler(folder);
    // The status must be exactly 1, so a compiler that crashes does not pass for one that reports
    // an error.
    EXPECT_EQ(run.status, 1);
    // rfind with position 0 can match only at the very start, so this tests the beginning of the
    // message and leaves the rest of its wording open.
    EXPECT_EQ(run.errors.rfind(c.expected, 0), 0u) << "got: " << run.errors;
    // One line break means one message: the compiler stops at the first error instead of adding
    // others that follow from it.
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_FALSE(fs::exists(folder.path() / "out.cpp"));
    EXPECT_FALSE(fs::exists(folder.path() / "out.d"));
  }
}

TEST(RcExecutable, GoodScriptWritesTheSourceAndTheFilesItDependsOn) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  fs::create_directory(folder.path() / "art");
  fs::create_directory(folder.path() / "headers");
  // The good script is called bad.rc as well, because that is the name RunCompiler passes on.
  folder.Write("bad.rc", "#include \"ids.h\"\nIDI_ONE ICON \"art/img.pic\"\nHELP TEXT \"help.txt\"\n");
  folder.Write("headers/ids.h", "inline constexpr int IDI_ONE = 1;\n");
  folder.Write("art/img.pic", "size 1 1\npixels\n#\n");
  folder.Write("help.txt", "ohje\n");

  // ids.h lies only in headers, so the script compiles only if -I is honoured.
  const Outcome run = RunCompiler(folder, "-I headers");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(run.errors.empty());
  const std::string source = ReadAll(folder.path() / "out.cpp");
  // The name test::kModule from the command line is split in the output: its first part becomes
  // the namespace and its last the variable.
  EXPECT_NE(source.find("namespace test {"), std::string::npos);
  EXPECT_NE(source.find("constinit const platform::ResourceModule kModule"), std::string::npos);
  const std::string depfile = ReadAll(folder.path() / "out.d");
  // The depfile is a make rule, so it starts with the output as the target, followed by the files
  // that were read.
  EXPECT_EQ(depfile.rfind("out.cpp:", 0), 0u) << depfile;
  for (const char* name : {"bad.rc", "headers/ids.h", "art/img.pic", "help.txt"}) {
    // The depfile holds full, resolved paths. The expected path is resolved too, because a
    // temporary folder may be reached through a symbolic link and would then be spelled
    // differently.
    const std::string path = fs::weakly_canonical(folder.path() / name).string();
    EXPECT_NE(depfile.find(path), std::string::npos) << name << " missing in " << depfile;
  }
}

}  // namespace
}  // namespace rc
