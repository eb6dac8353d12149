// The resource script grammar, one statement at a time. Keywords are
// case-insensitive, as in the classic compiler; the names of constants are
// not. A word that is neither a keyword nor a defined constant names a
// resource by text.
//
// "#include" brings in another script, whose names and resources join the
// including one's, or the integer constants of a C++ header (a name ending
// in ".h"). The file is looked for beside the including script first, then
// in each include folder in order.
#include "tools/rc/parser.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/resource_data.h"
#include "platform/styles.h"
#include "tools/rc/constants.h"
#include "tools/rc/cp1252.h"
#include "tools/rc/diagnostics.h"
#include "tools/rc/header_constants.h"
#include "tools/rc/lexer.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// Only the letters a to z are folded, without the locale, so bytes above 0x7F must match exactly.
// "Menu" equals "MENU", but two accented letters that differ in case stay different.
bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

// The reserved words. ParseName, ParsePrimary and ParseDirective refuse them, so none can name a
// resource or a constant. A new statement or option word belongs here too, or a script could
// define it as a constant and the grammar would become ambiguous.
constexpr std::string_view kKeywords[] = {
    "BEGIN",       "END",         "STRINGTABLE",     "MENU",        "POPUP",      "MENUITEM",
    "SEPARATOR",   "ACCELERATORS", "DIALOG",         "STYLE",       "CAPTION",    "FONT",
    "LTEXT",       "RTEXT",       "CTEXT",           "PUSHBUTTON",  "DEFPUSHBUTTON",
    "CHECKBOX",    "AUTOCHECKBOX", "RADIOBUTTON",    "AUTORADIOBUTTON", "GROUPBOX",
    "EDITTEXT",    "LISTBOX",     "ICON",            "CURSOR",      "CONTROL",    "NOT",
    "GRAYED",      "INACTIVE",    "CHECKED",         "VIRTKEY",     "ASCII",      "SHIFT",
    "ALT",         "NOINVERT",    "MOVEABLE",        "FIXED",       "PURE",       "IMPURE",
    "PRELOAD",     "LOADONCALL",  "DISCARDABLE",
};

bool IsKeywordText(std::string_view word) {
  return std::any_of(std::begin(kKeywords), std::end(kKeywords),
                     [&](std::string_view keyword) { return SameWord(keyword, word); });
}

// A number of 0 means the name is a text. If either side has a number the numbers decide, so 5 and
// "5" differ: 5 is compared with 0. Texts are compared only when both numbers are 0.
bool SameName(const Name& a, const Name& b) {
  if (a.number != 0 || b.number != 0) return a.number == b.number;
  return SameWord(a.text, b.text);
}

std::string Describe(const Name& name) {
  return name.number != 0 ? std::to_string(name.number) : name.text;
}

// A style value: bits to set and, from NOT, bits to clear from the default.
struct Value {
  int64_t set = 0;
  // Stays apart from the set bits until ParseStyle applies it to the defaults. A value other than
  // 0 here also marks an expression that RequirePlain and ParseNumber refuse.
  int64_t clear = 0;
  int line = 0;
};

// One row per control statement with its own keyword. The form tells ParseControl what stands
// before the id: a quoted text, nothing, or an icon's name. Icon also makes the size optional.
struct ControlKind {
  std::string_view keyword;
  std::string_view className;
  uint32_t defaultStyle;
  enum Form { Text, NoText, Icon } form;
};

using namespace platform;

// These styles are added to kControlStyle and are only defaults: a style at the end of the
// statement adds to them, and NOT takes bits away. The keywords must also be in kKeywords.
constexpr ControlKind kControlKinds[] = {
    {"LTEXT", "STATIC", SS_LEFT | WS_GROUP, ControlKind::Text},
    {"RTEXT", "STATIC", SS_RIGHT | WS_GROUP, ControlKind::Text},
    {"CTEXT", "STATIC", SS_CENTER | WS_GROUP, ControlKind::Text},
    {"PUSHBUTTON", "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, ControlKind::Text},
    {"DEFPUSHBUTTON", "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, ControlKind::Text},
    {"CHECKBOX", "BUTTON", BS_CHECKBOX | WS_TABSTOP, ControlKind::Text},
    {"AUTOCHECKBOX", "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, ControlKind::Text},
    {"RADIOBUTTON", "BUTTON", BS_RADIOBUTTON | WS_TABSTOP, ControlKind::Text},
    {"AUTORADIOBUTTON", "BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP, ControlKind::Text},
    {"GROUPBOX", "BUTTON", BS_GROUPBOX, ControlKind::Text},
    {"EDITTEXT", "EDIT", ES_LEFT | WS_BORDER | WS_TABSTOP, ControlKind::NoText},
    {"LISTBOX", "LISTBOX", LBS_NOTIFY | WS_BORDER, ControlKind::NoText},
    {"ICON", "STATIC", SS_ICON, ControlKind::Icon},
};

// Class names that ParseControl rewrites to this spelling when a CONTROL statement gives them in
// another case. Other class names are kept as written.
constexpr std::string_view kStandardClasses[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX"};

// Used only when a dialog has no STYLE. A STYLE replaces it whole, unlike a control's style, which
// adds to the defaults.
constexpr uint32_t kDefaultDialogStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;
constexpr uint32_t kControlStyle = WS_CHILD | WS_VISIBLE;

// Turns CR LF, a lone CR and a lone LF each into one CR LF. "a\r\nb\nc" becomes "a\r\nb\r\nc".
std::string LineEndsToCrLf(std::string_view text) {
  std::string out;
  // The extra sixteenth is a guess at the number of line ends. Too small a guess costs only
  // another allocation.
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      // Skips the LF of a pair already written, which would otherwise come out as a second line
      // end.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

int LineAt(std::string_view text, std::size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(
                                                                         std::min(offset, text.size())),
                                         '\n'));
}

// Returns nothing on failure and puts the reason in why; on success why is left alone. Binary mode
// keeps line ends and every byte as they are in the file.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream content;
  // For an empty file this sets the fail bit of content, not the bad bit of in, so an empty file
  // yields an empty string and not an error.
  content << in.rdbuf();
  if (in.bad()) {
    why = "read error";
    return std::nullopt;
  }
  return content.str();
}

// What the scripts of one compilation share: the names defined so far, the
// resources, and the files being read, the outermost first.
struct Compilation {
  std::vector<std::string> includeFolders;
  std::map<std::string, int64_t> defines;
  Script script;
  // Identities of the scripts on the current include path, not of all files read. ParseInclude
  // pushes before a nested Run and pops after it, so a script may be included again once its first
  // reading has ended.
  std::vector<std::string> open;
};

// Makes one spelling of a path absolute and free of "." and "..", so "res/../a.rc" and "a.rc"
// compare equal. It works on the text of the path, relative to the current directory, and does not
// resolve links.
std::string Identity(const fs::path& path) { return fs::absolute(path).lexically_normal().string(); }

// A recursive descent parser for the tokens of one script. An include makes a nested Parser over
// the same Compilation, so its names are known to the lines after the #include. Tokens are handed
// about by reference, which holds because tokens_ is never changed once built. Errors go through
// Fail, which does not return, so no method cleans up after one.
class Parser {
 public:
  // The file name is kept by reference and must outlive the parser, while the base directory is
  // copied, so a temporary will do for it.
  Parser(std::vector<Token> tokens, const std::string& file, const std::string& baseDirectory,
         Compilation& compilation)
      : tokens_(std::move(tokens)),
        file_(file),
        base_(baseDirectory),
        compilation_(compilation),
        defines_(compilation.defines),
        script_(compilation.script) {}

  // Directives are recognized only here, between statements. Inside a block a directive token is
  // an error, so an #include cannot add resources while another one is half read.
  void Run() {
    while (Peek().kind != TokenKind::EndOfFile) {
      const Token& token = Peek();
      if (token.kind == TokenKind::Directive) {
        ParseDirective();
      } else if (IsKeyword(token, "STRINGTABLE")) {
        Take();
        ParseStringTable();
      } else {
        ParseResource();
      }
    }
  }

 private:
  // ---- Tokens ----

  const Token& Peek(std::size_t ahead = 0) const {
    // Looking past the end gives the last token again. The list must therefore not be empty and
    // must end with EndOfFile, or Run would not stop.
    return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
  }
  const Token& Take() {
    const Token& token = Peek();
    // The last token is never passed, so taking EndOfFile is harmless and callers may take a token
    // first and check it afterwards, as ParseControl does.
    if (pos_ < tokens_.size() - 1) ++pos_;
    return token;
  }

  static bool IsKeyword(const Token& token, std::string_view keyword) {
    return token.kind == TokenKind::Name && SameWord(token.text, keyword);
  }
  static bool IsPunct(const Token& token, char c) {
    return token.kind == TokenKind::Punct && token.text[0] == c;
  }
  // The word and the brace are equal and are not matched in pairs: a block opened with '{' may be
  // closed with END.
  static bool IsBegin(const Token& token) { return IsKeyword(token, "BEGIN") || IsPunct(token, '{'); }
  static bool IsEnd(const Token& token) { return IsKeyword(token, "END") || IsPunct(token, '}'); }

  [[noreturn]] void FailAt(const Token& token, const std::string& message) const {
    Fail(file_, token.line, message);
  }

  static std::string Shown(const Token& token) {
    switch (token.kind) {
      case TokenKind::Name: return token.text;
      case TokenKind::Number: return token.text;
      case TokenKind::String: return "a string";
      case TokenKind::Punct: return "'" + token.text + "'";
      case TokenKind::Directive: return "#" + token.text;
      case TokenKind::EndOfLine: return "the end of the line";
      case TokenKind::EndOfFile: return "the end of the file";
    }
    return "?";
  }

  // Reports the token not yet taken, so call it before Take, or the message names the following
  // token.
  [[noreturn]] void Expected(const std::string& what) const {
    FailAt(Peek(), "expected " + what + ", found " + Shown(Peek()));
  }

  void ExpectComma() {
    if (!IsPunct(Peek(), ',')) Expected("','");
    Take();
  }
  void ExpectBegin() {
    if (!IsBegin(Peek())) Expected("BEGIN");
    Take();
  }
  // The text is returned as a copy, so callers may move from it without touching the token.
  std::string ExpectString(const std::string& what) {
    if (Peek().kind != TokenKind::String) Expected(what);
    return Take().text;
  }

  // Memory options of the classic compiler say where the old platform kept
  // a resource; here every resource is constant data, so they mean nothing.
  void SkipMemoryOptions() {
    static constexpr std::string_view kOptions[] = {"MOVEABLE", "FIXED",      "PURE",
                                                    "IMPURE",   "PRELOAD",    "LOADONCALL",
                                                    "DISCARDABLE"};
    while (std::any_of(std::begin(kOptions), std::end(kOptions),
                       [&](std::string_view option) { return IsKeyword(Peek(), option); })) {
      Take();
    }
  }

  // ---- Names and expressions ----

  std::optional<int64_t> Constant(const std::string& name) const {
    // The order cannot change the result, since ParseDirective refuses to define a built-in name
    // and ParseInclude skips one that a header repeats.
    if (auto it = defines_.find(name); it != defines_.end()) return it->second;
    return BuiltInConstant(name);
  }

  // A number or a defined constant gives a numbered name; any other word that is not a keyword
  // gives a text. With "#define IDD_MAIN 101", IDD_MAIN becomes 101; without the #define it
  // becomes the text "IDD_MAIN", with no error.
  Name ParseName(const std::string& what) {
    const Token& token = Peek();
    if (token.kind == TokenKind::Number) {
      Take();
      return {ResourceNumber(token.number, token), {}};
    }
    if (token.kind != TokenKind::Name || IsKeywordText(token.text)) Expected(what);
    Take();
    if (const auto value = Constant(token.text)) return {ResourceNumber(*value, token), {}};
    return {0, token.text};  // a word is ASCII, so it is 1252 already
  }

  // Zero is refused because a Name uses the number 0 to say that it has a text. A constant defined
  // as 0 or as a negative number therefore cannot name a resource.
  uint16_t ResourceNumber(int64_t value, const Token& token) const {
    if (value < 1 || value > 0xFFFF) {
      FailAt(token, "a resource number must be 1 to 65535, not " + std::to_string(value));
    }
    return static_cast<uint16_t>(value);
  }

  // The lowest level of an expression: '|' binds loosest, then '&', then '+' and '-', then the
  // unary signs. In "1 | 6 & 3 + 1" the sum is 4, 6 & 4 is 4, and the result is 5.
  Value ParseOr() {
    Value value = ParseAnd();
    while (IsPunct(Peek(), '|')) {
      Take();
      const Value right = ParseAnd();
      // Set and cleared bits gather separately, so the order of the terms does not matter and a
      // NOT term may stand anywhere in the chain.
      value.set |= right.set;
      value.clear |= right.clear;
    }
    return value;
  }

  Value ParseAnd() {
    Value value = ParseAdditive();
    while (IsPunct(Peek(), '&')) {
      const Token& op = Take();
      const Value right = ParseAdditive();
      // The right side is parsed before either is checked, but the message still points at the
      // operator, whose reference stays good while tokens are taken.
      RequirePlain(value, op);
      RequirePlain(right, op);
      value.set &= right.set;
    }
    return value;
  }

  Value ParseAdditive() {
    Value value = ParseUnary();
    while (IsPunct(Peek(), '+') || IsPunct(Peek(), '-')) {
      const Token& op = Take();
      const Value right = ParseUnary();
      RequirePlain(value, op);
      RequirePlain(right, op);
      value.set = op.text == "+" ? value.set + right.set : value.set - right.set;
      // Checked after each step, so a long sum cannot grow past 64 bits and come back into range
      // unseen.
      CheckRange(value, op);
    }
    return value;
  }

  // A sign or NOT applies to the next operand only: "NOT A | B" clears A and sets B. The operand
  // must be plain, so "NOT NOT A" and "-NOT A" are errors, while "NOT ~A" is allowed.
  Value ParseUnary() {
    const Token& token = Peek();
    if (IsPunct(token, '-') || IsPunct(token, '~') || IsKeyword(token, "NOT")) {
      Take();
      const Value operand = ParseUnary();
      RequirePlain(operand, token);
      if (IsKeyword(token, "NOT")) return {0, operand.set, token.line};
      if (token.text == "-") return {-operand.set, 0, token.line};
      // The complement is taken in 32 bits and then widened without a sign, so ~0 is 4294967295
      // and not -1. A 64-bit complement would give negative numbers that range checks such as
      // ParseNumber's would refuse.
      return {static_cast<int64_t>(~static_cast<uint32_t>(operand.set)), 0, token.line};
    }
    return ParsePrimary();
  }

  Value ParsePrimary() {
    const Token& token = Peek();
    if (token.kind == TokenKind::Number) {
      Take();
      return {token.number, 0, token.line};
    }
    if (token.kind == TokenKind::Name && !IsKeywordText(token.text)) {
      Take();
      const auto value = Constant(token.text);
      // Here an unknown word is an error, unlike in ParseName, where it becomes a text.
      if (!value) FailAt(token, "unknown name " + token.text);
      return {*value, 0, token.line};
    }
    if (IsPunct(token, '(')) {
      Take();
      // Parentheses keep any cleared bits, so "(NOT A) | B" works and "(NOT A) + B" still fails in
      // RequirePlain.
      const Value value = ParseOr();
      if (!IsPunct(Peek(), ')')) Expected("')'");
      Take();
      return value;
    }
    Expected("a number");
  }

  void RequirePlain(const Value& value, const Token& at) const {
    if (value.clear != 0) FailAt(at, "NOT may only be joined with '|'");
  }

  // Accepts both the signed and the unsigned reading of 32 bits, so -1 and 0xFFFFFFFF both pass
  // and give the same bits once cast to uint32_t.
  void CheckRange(const Value& value, const Token& at) const {
    if (value.set < -0x80000000LL || value.set > 0xFFFFFFFFLL) {
      FailAt(at, "the value does not fit in 32 bits");
    }
  }

  // Both bounds are included. The callers cast the result to narrower types, so the range given
  // here is what keeps those casts from losing bits.
  int64_t ParseNumber(int64_t low, int64_t high, const std::string& what) {
    const Token& start = Peek();
    const Value value = ParseOr();
    if (value.clear != 0) FailAt(start, "NOT is allowed only in a style");
    if (value.set < low || value.set > high) {
      FailAt(start, what + " must be " + std::to_string(low) + " to " + std::to_string(high) +
                        ", not " + std::to_string(value.set));
    }
    return value.set;
  }

  int ParseCoordinate() { return static_cast<int>(ParseNumber(-32768, 32767, "a position")); }
  int ParseSize() { return static_cast<int>(ParseNumber(0, 32767, "a size")); }

  // Cleared bits win over defaults and set bits alike. With defaults WS_CHILD | WS_VISIBLE, the
  // style "NOT WS_VISIBLE | WS_TABSTOP" gives WS_CHILD | WS_TABSTOP. The range check comes first
  // because the cast would silently drop higher bits.
  uint32_t ParseStyle(uint32_t defaults) {
    const Token& start = Peek();
    const Value value = ParseOr();
    CheckRange(value, start);
    return (defaults | static_cast<uint32_t>(value.set)) & ~static_cast<uint32_t>(value.clear);
  }

  // ---- Directives ----

  void ParseDirective() {
    const Token& directive = Take();
    if (directive.text == "include") {
      ParseInclude(directive);
      return;
    }
    if (directive.text != "define") FailAt(directive, "unknown directive #" + directive.text);
    const Token& name = Peek();
    if (name.kind != TokenKind::Name || IsKeywordText(name.text)) Expected("a name to define");
    Take();
    if (BuiltInConstant(name.text)) FailAt(name, name.text + " is a built-in constant");
    // Tested before ParseNumber, which would only say that it expected a number and not which name
    // lacks one.
    if (Peek().kind == TokenKind::EndOfLine) FailAt(name, "#define " + name.text + " needs a value");
    const int64_t value = ParseNumber(-0x80000000LL, 0xFFFFFFFFLL, "a value");
    // The line end is a token that must be taken here: Run has no case for it and would fail on it
    // as a resource name.
    if (Peek().kind != TokenKind::EndOfLine) Expected("the end of the #define line");
    Take();
    Define(name.text, value, file_, name.line);
  }

  // Repeating a name with the same value is allowed, so one header may be included twice. Values
  // are compared in 64 bits: -1 and 0xFFFFFFFF count as different here, though they give the same
  // style bits.
  void Define(const std::string& name, int64_t value, const std::string& file, int line) {
    const auto [it, added] = defines_.emplace(name, value);
    if (!added && it->second != value) Fail(file, line, name + " is defined with another value");
  }

  void ParseInclude(const Token& directive) {
    if (Peek().kind != TokenKind::String) Expected("the included file's name in quotes");
    const Token& nameToken = Take();
    if (Peek().kind != TokenKind::EndOfLine) Expected("the end of the #include line");
    // The line end is taken before the nested parser runs, so this one goes on at the next
    // statement when that returns.
    Take();
    const std::string& name = nameToken.text;  // ASCII in practice, as file names of images
    const fs::path path = FindIncluded(name, directive);
    const std::string shown = path.lexically_normal().string();
    const std::string identity = Identity(path);
    const auto& open = compilation_.open;
    // Without this test two scripts that include each other would recurse without end. The
    // outermost script is in the list from the start, put there by CompileScript.
    if (std::find(open.begin(), open.end(), identity) != open.end()) {
      FailAt(directive, "\"" + name + "\" includes itself");
    }
    std::string why;
    const std::optional<std::string> content = ReadWholeFile(shown, why);
    if (!content) FailAt(directive, "cannot read \"" + name + "\": " + why);
    script_.filesRead.push_back(identity);

    // A header gives only constants and cannot lead to a nested Run, so it is not put in the open
    // list.
    if (path.extension() == ".h") {
      const auto known = [this](const std::string& constant) { return Constant(constant); };
      for (const HeaderConstant& constant : ReadHeaderConstants(*content, shown, known)) {
        const std::optional<int64_t> builtIn = BuiltInConstant(constant.name);
        // A header may repeat a built-in constant with its own value, which is then left out of
        // the defines; another value is an error.
        if (builtIn && *builtIn != constant.value) {
          Fail(shown, constant.line, constant.name + " is a built-in constant with another value");
        }
        if (!builtIn) Define(constant.name, constant.value, shown, constant.line);
      }
      return;
    }
    compilation_.open.push_back(identity);
    // The included script's own folder becomes the base for the names inside it. The reference to
    // shown held by the nested parser is good, as shown lives until Run returns.
    Parser(Tokenize(*content, shown), shown, path.parent_path().string(), compilation_).Run();
    compilation_.open.pop_back();
  }

  // Returns the first candidate that is a regular file. An absolute name is tried as it is and the
  // include folders are skipped. With an empty base a relative name is taken from the current
  // directory.
  fs::path FindIncluded(const std::string& name, const Token& at) const {
    const fs::path given(name);
    std::vector<fs::path> candidates{given.is_absolute() || base_.empty() ? given : fs::path(base_) / given};
    if (!given.is_absolute()) {
      for (const std::string& folder : compilation_.includeFolders) candidates.push_back(fs::path(folder) / given);
    }
    for (const fs::path& candidate : candidates) {
      std::error_code error;
      // The form with an error code does not throw for a path that cannot be examined; that
      // candidate is just passed over.
      if (fs::is_regular_file(candidate, error)) return candidate;
    }
    FailAt(at, "cannot find the included file \"" + name + "\"");
  }

  // ---- STRINGTABLE ----

  void ParseStringTable() {
    SkipMemoryOptions();
    ExpectBegin();
    while (!IsEnd(Peek())) {
      const Token& start = Peek();
      if (start.kind == TokenKind::EndOfFile) Expected("END");
      const auto id = static_cast<uint32_t>(ParseNumber(0, 0xFFFF, "a string id"));
      // The comma between id and text may be left out, since an expression ends by itself before a
      // string.
      if (IsPunct(Peek(), ',')) Take();
      std::string text = ExpectString("the string's text");
      // The search covers the strings of every table read so far, included scripts among them, so
      // an id must be unique in the whole compilation and not just in its block.
      const bool taken = std::any_of(script_.strings.begin(), script_.strings.end(),
                                     [&](const StringEntry& e) { return e.id == id; });
      if (taken) FailAt(start, "string " + std::to_string(id) + " is defined twice");
      script_.strings.push_back({id, std::move(text)});
    }
    Take();
  }

  // ---- Resources with a name ----

  template <class Item>
  void CheckUnique(const std::vector<Item>& items, const Name& name, const Token& at,
                   const std::string& kind) const {
    const bool taken = std::any_of(items.begin(), items.end(),
                                   [&](const Item& item) { return SameName(item.name, name); });
    if (taken) FailAt(at, kind + " " + Describe(name) + " is defined twice");
  }

  void ParseResource() {
    const Token& start = Peek();
    // The name comes before the type, so a misspelled statement is first read as a resource name,
    // and the error then concerns the word after it.
    const Name name = ParseName("a resource name or a statement");
    const Token& type = Peek();
    if (IsKeyword(type, "MENU")) {
      Take();
      CheckUnique(script_.menus, name, start, "MENU");
      SkipMemoryOptions();
      Menu menu{name, {}};
      ParseMenuItems(menu.items);
      script_.menus.push_back(std::move(menu));
    } else if (IsKeyword(type, "ACCELERATORS")) {
      Take();
      CheckUnique(script_.accelerators, name, start, "ACCELERATORS");
      SkipMemoryOptions();
      ParseAccelerators(name);
    } else if (IsKeyword(type, "DIALOG")) {
      Take();
      CheckUnique(script_.dialogs, name, start, "DIALOG");
      SkipMemoryOptions();
      ParseDialog(name);
    } else if (IsKeyword(type, "ICON") || IsKeyword(type, "CURSOR")) {
      Take();
      // The token type is still good after Take, as taking moves only the position.
      const bool cursor = IsKeyword(type, "CURSOR");
      auto& into = cursor ? script_.cursors : script_.icons;
      CheckUnique(into, name, start, cursor ? "CURSOR" : "ICON");
      SkipMemoryOptions();
      const Token& fileToken = Peek();
      const std::string fileName = ExpectString("the image's file name");
      std::string shown;
      const std::string text = ReadNamedFile(fileName, fileToken, shown);
      into.push_back({name, ParsePicture(text, shown, cursor)});
    } else if ((type.kind == TokenKind::Name && !IsKeywordText(type.text)) ||
               type.kind == TokenKind::Number) {
      ParseCustom(name, start);
    } else {
      Expected("a resource type");
    }
  }

  // Unlike an #include, the file is looked for only beside the script, not in the include folders.
  // shown is set before reading, so later errors in the content can name the file.
  std::string ReadNamedFile(const std::string& ansiName, const Token& at, std::string& shown) {
    const fs::path given(ansiName);  // ASCII in practice; 1252 names are not looked for
    const fs::path path = given.is_absolute() || base_.empty() ? given : fs::path(base_) / given;
    shown = path.lexically_normal().string();
    std::string why;
    std::optional<std::string> content = ReadWholeFile(shown, why);
    if (!content) FailAt(at, "cannot read \"" + ansiName + "\": " + why);
    script_.filesRead.push_back(fs::absolute(path).lexically_normal().string());
    // The dereferenced optional is not a plain local variable, so without the move the whole file
    // would be copied.
    return std::move(*content);
  }

  void ParseCustom(const Name& name, const Token& start) {
    const Name type = ParseName("a resource type");
    // Type and name count together: two custom resources may share a name if their types differ.
    const bool taken = std::any_of(script_.customs.begin(), script_.customs.end(), [&](const Custom& c) {
      return SameName(c.type, type) && SameName(c.name, name);
    });
    if (taken) FailAt(start, Describe(type) + " " + Describe(name) + " is defined twice");
    SkipMemoryOptions();
    const Token& fileToken = Peek();
    const std::string fileName = ExpectString("the resource's file name");
    std::string shown;
    std::string bytes = ReadNamedFile(fileName, fileToken, shown);
    // Texts are written in UTF-8 like the script and read by the program as
    // 1252 lines ending in CR LF; other types are taken byte for byte.
    if (type.number == 0 && SameWord(type.text, "TEXT")) {
      std::string_view utf8(bytes);
      // The byte order mark is dropped before the conversion, so it does not end up in the text.
      // The error offset and LineAt then both refer to the same shortened view.
      if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
      std::string ansi;
      ConversionError error;
      if (!Utf8To1252(utf8, ansi, error)) Fail(shown, LineAt(utf8, error.offset), error.message);
      // Only now may bytes be replaced, since utf8 is a view into it.
      bytes = LineEndsToCrLf(ansi);
    }
    script_.customs.push_back({type, name, std::move(bytes)});
  }

  // ---- MENU ----

  uint32_t ParseMenuOptions() {
    // Options may follow with or without commas, so the word after a comma is looked at before
    // anything is taken. A word that is no option and has no comma before it ends the list and is
    // left for the caller; after a comma it is an error.
    uint32_t flags = 0;
    while (true) {
      const bool comma = IsPunct(Peek(), ',');
      const Token& option = Peek(comma ? 1 : 0);
      uint32_t flag = 0;
      if (IsKeyword(option, "GRAYED")) flag = MF_GRAYED;
      if (IsKeyword(option, "INACTIVE")) flag = MF_DISABLED;
      if (IsKeyword(option, "CHECKED")) flag = MF_CHECKED;
      if (flag == 0) {
        if (!comma) return flags;
        Take();
        FailAt(option, "unknown menu option " + Shown(option));
      }
      if (comma) Take();
      Take();
      flags |= flag;
    }
  }

  // Calls itself for each POPUP, so menus nest to any depth and each level takes its own END. The
  // end of the file needs no test, as it falls into the last branch and is reported there.
  void ParseMenuItems(std::vector<MenuItem>& items) {
    ExpectBegin();
    while (!IsEnd(Peek())) {
      const Token& statement = Peek();
      if (IsKeyword(statement, "POPUP")) {
        Take();
        MenuItem popup;
        popup.text = ExpectString("the popup's text");
        popup.flags = ParseMenuOptions() | MF_POPUP;
        ParseMenuItems(popup.items);
        // The popup is added only after its items are read, so it is moved into the list complete.
        items.push_back(std::move(popup));
      } else if (IsKeyword(statement, "MENUITEM")) {
        Take();
        MenuItem item;
        if (IsKeyword(Peek(), "SEPARATOR")) {
          Take();
          item.flags = MF_SEPARATOR;
        } else {
          item.text = ExpectString("the item's text or SEPARATOR");
          ExpectComma();
          item.id = static_cast<uint32_t>(ParseNumber(0, 0xFFFF, "a command id"));
          item.flags = ParseMenuOptions();
        }
        items.push_back(std::move(item));
      } else {
        Expected("MENUITEM, POPUP or END");
      }
    }
    Take();
  }

  // ---- ACCELERATORS ----

  void ParseAccelerators(const Name& name) {
    AcceleratorTable table{name, {}};
    ExpectBegin();
    while (!IsEnd(Peek())) {
      const Token& start = Peek();
      if (start.kind == TokenKind::EndOfFile) Expected("END");
      // A quoted key is kept as text until the options are read, because VIRTKEY comes after it
      // and changes its meaning: "a" is 97 as a character and 65 as a virtual key.
      std::optional<std::string> quoted;
      int64_t key = 0;
      if (start.kind == TokenKind::String) {
        quoted = Take().text;
      } else {
        key = ParseNumber(1, 0xFFFF, "a key");
      }
      ExpectComma();
      const auto command = static_cast<uint16_t>(ParseNumber(0, 0xFFFF, "a command id"));
      bool virtualKey = false;
      bool ascii = false;
      uint16_t flags = 0;
      while (IsPunct(Peek(), ',')) {
        Take();
        const Token& option = Take();
        if (IsKeyword(option, "VIRTKEY")) {
          virtualKey = true;
        } else if (IsKeyword(option, "ASCII")) {
          ascii = true;
        } else if (IsKeyword(option, "SHIFT")) {
          flags |= FSHIFT;
        } else if (IsKeyword(option, "CONTROL")) {
          flags |= FCONTROL;
        } else if (IsKeyword(option, "ALT")) {
          flags |= FALT;
        } else if (IsKeyword(option, "NOINVERT")) {
          // The menu bar is never flashed for an accelerator here.
        } else {
          FailAt(option, "unknown accelerator option " + Shown(option));
        }
      }
      if (virtualKey && ascii) FailAt(start, "an accelerator is either VIRTKEY or ASCII");
      // ALT is left out of this test, so it is allowed with a character key too.
      if (!virtualKey && (flags & (FSHIFT | FCONTROL)) != 0) {
        FailAt(start, "SHIFT and CONTROL need VIRTKEY");
      }
      if (quoted) key = QuotedKey(*quoted, virtualKey, start);
      // Numbers were let through up to 0xFFFF before it was known whether VIRTKEY follows, so the
      // lower limit for characters is applied here.
      if (!virtualKey && key > 0xFF) FailAt(start, "a character key must be 1 to 255");
      if (virtualKey) flags |= FVIRTKEY;
      table.entries.push_back({static_cast<uint16_t>(key), flags, command});
    }
    Take();
    script_.accelerators.push_back(std::move(table));
  }

  int64_t QuotedKey(const std::string& text, bool virtualKey, const Token& at) const {
    // Read as unsigned, or a byte above 0x7F would become a negative key where char is signed.
    const auto first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    if (text.size() == 2 && first == '^') {
      const char letter = text[1];
      const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
      if (!isLetter) FailAt(at, "'^' must be followed by a letter");
      if (virtualKey) FailAt(at, "a \"^\" key is a character, not VIRTKEY");
      // Keeps the low five bits, which gives the control character for either case: 'C' is 0x43
      // and 'c' is 0x63, and both give 3.
      return (letter & 0x1F);
    }
    if (text.size() != 1) FailAt(at, "an accelerator key in quotes is one character or '^' and a letter");
    if (!virtualKey) return first;
    // Virtual keys of letters and digits are their capitals.
    if (first >= 'a' && first <= 'z') return first - 'a' + 'A';
    if ((first >= 'A' && first <= 'Z') || (first >= '0' && first <= '9')) return first;
    // Other characters have no virtual key equal to their code, so the script must give the key's
    // number instead.
    FailAt(at, "with VIRTKEY a key in quotes must be a letter or a digit");
  }

  // ---- DIALOG ----

  void ParseDialog(const Name& name) {
    Dialog dialog;
    dialog.name = name;
    dialog.x = ParseCoordinate();
    ExpectComma();
    dialog.y = ParseCoordinate();
    ExpectComma();
    dialog.cx = ParseSize();
    ExpectComma();
    dialog.cy = ParseSize();
    std::optional<uint32_t> style;
    bool captioned = false;
    bool font = false;
    // STYLE, CAPTION and FONT may come in any order, each at most once. The end of the file is
    // caught by the last branch.
    while (!IsBegin(Peek())) {
      const Token& option = Peek();
      if (IsKeyword(option, "STYLE")) {
        Take();
        if (style) FailAt(option, "a second STYLE");
        style = ParseStyle(0);
      } else if (IsKeyword(option, "CAPTION")) {
        Take();
        if (captioned) FailAt(option, "a second CAPTION");
        dialog.caption = ExpectString("the caption's text");
        captioned = true;
      } else if (IsKeyword(option, "FONT")) {
        Take();
        if (font) FailAt(option, "a second FONT");
        dialog.fontSize = static_cast<int>(ParseNumber(1, 127, "a font size"));
        ExpectComma();
        const Token& fontName = Peek();
        dialog.fontName = ExpectString("the font's name");
        if (dialog.fontName.empty()) FailAt(fontName, "an empty font name");
        font = true;
      } else {
        Expected("STYLE, CAPTION, FONT or BEGIN");
      }
    }
    dialog.style = style.value_or(kDefaultDialogStyle);
    // Added after the style is settled, so a caption or a font takes effect even if STYLE does not
    // mention its bit, and wherever STYLE stands.
    if (captioned) dialog.style |= WS_CAPTION;
    if (font) dialog.style |= DS_SETFONT;
    Take();
    while (!IsEnd(Peek())) dialog.controls.push_back(ParseControl());
    Take();
    script_.dialogs.push_back(std::move(dialog));
  }

  // The range takes in both signed and unsigned 16-bit ids. The value is kept as written, so -1
  // stays -1 and does not become 65535.
  int ParseControlId() { return static_cast<int>(ParseNumber(-32768, 0xFFFF, "a control id")); }

  void ParsePlacement(Control& control) {
    control.x = ParseCoordinate();
    ExpectComma();
    control.y = ParseCoordinate();
    ExpectComma();
    control.cx = ParseSize();
    ExpectComma();
    control.cy = ParseSize();
  }

  // A text, or an icon's name: "#n" for a number, as the loading calls read it.
  std::string ParseControlText() {
    const Token& token = Peek();
    if (token.kind == TokenKind::String) return Take().text;
    const Name name = ParseName("a text or a resource name");
    // With IDI_APP defined as 101, the word gives "#101"; an undefined word gives itself. Quoted
    // text is returned unchanged, before any lookup.
    return name.number != 0 ? "#" + std::to_string(name.number) : name.text;
  }

  Control ParseControl() {
    // Taken before it is known to be a control. The errors below therefore use FailAt with this
    // token, as Expected would show the next one.
    const Token& statement = Take();
    Control control;
    if (IsKeyword(statement, "CONTROL")) {
      control.text = ParseControlText();
      ExpectComma();
      control.id = ParseControlId();
      ExpectComma();
      const Token& classToken = Peek();
      if (classToken.kind == TokenKind::String) {
        control.className = Take().text;
      } else if (classToken.kind == TokenKind::Name) {
        // A class name without quotes is taken as a word, with no lookup among the constants.
        control.className = Take().text;
      } else {
        Expected("a class name");
      }
      if (control.className.empty()) FailAt(classToken, "an empty class name");
      for (std::string_view standard : kStandardClasses) {
        if (SameWord(standard, control.className)) control.className = standard;
      }
      ExpectComma();
      // CONTROL must give a style, and it stands before the position. Only the child and visible
      // bits are supplied, even for a class that has richer defaults under its own keyword.
      control.style = ParseStyle(kControlStyle);
      ExpectComma();
      ParsePlacement(control);
      return control;
    }
    const auto* kind = std::find_if(std::begin(kControlKinds), std::end(kControlKinds),
                                    [&](const ControlKind& k) { return IsKeyword(statement, k.keyword); });
    if (kind == std::end(kControlKinds)) {
      if (statement.kind == TokenKind::EndOfFile) FailAt(statement, "expected END, found the end of the file");
      FailAt(statement, "expected a control or END, found " + Shown(statement));
    }
    control.className = kind->className;
    uint32_t defaults = kControlStyle | kind->defaultStyle;
    if (kind->form == ControlKind::Text) {
      control.text = ExpectString("the control's text");
      ExpectComma();
    } else if (kind->form == ControlKind::Icon) {
      control.text = ParseControlText();
      ExpectComma();
    }
    control.id = ParseControlId();
    ExpectComma();
    if (kind->form == ControlKind::Icon) {
      control.x = ParseCoordinate();
      ExpectComma();
      control.y = ParseCoordinate();
      // An icon's size may be left out, and then cx and cy keep the values a new Control has. A
      // comma here always starts the size, so a style can follow only after both sizes.
      if (IsPunct(Peek(), ',')) {
        Take();
        control.cx = ParseSize();
        ExpectComma();
        control.cy = ParseSize();
      }
    } else {
      ParsePlacement(control);
    }
    control.style = defaults;
    if (IsPunct(Peek(), ',')) {
      Take();
      control.style = ParseStyle(defaults);
    }
    return control;
  }

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  const std::string& file_;
  std::string base_;
  Compilation& compilation_;
  std::map<std::string, int64_t>& defines_;
  Script& script_;
};

}  // namespace

Script CompileScript(std::string_view source, const std::string& file, const std::string& baseDirectory,
                     const std::vector<std::string>& includeFolders) {
  Compilation compilation;
  compilation.includeFolders = includeFolders;
  const fs::path name = fs::path(file).filename();
  // Uses the same form as ParseInclude, so a script that includes itself is recognized at the
  // first step. The folder is joined with the bare file name because file may already contain the
  // folder.
  compilation.open.push_back(Identity(baseDirectory.empty() ? fs::path(file) : fs::path(baseDirectory) / name));
  Parser(Tokenize(source, file), file, baseDirectory, compilation).Run();
  Script& script = compilation.script;
  // Strings are gathered in script order across tables and includes; the result promises them by
  // rising id. Ids are unique by now, so the order is fully settled.
  std::sort(script.strings.begin(), script.strings.end(),
            [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; });
  // script is a reference into compilation, so without the move all resources would be copied.
  return std::move(script);
}

Script CompileScriptFile(const std::string& path, const std::vector<std::string>& includeFolders) {
  std::string why;
  const std::optional<std::string> source = ReadWholeFile(path, why);
  if (!source) Fail(path, 0, "cannot read the script: " + why);
  return CompileScript(*source, path, fs::path(path).parent_path().string(), includeFolders);
}

}  // namespace rc
