// Reading integer constants out of a C++ header, one line at a time.
#include "tools/rc/header_constants.h"

#include <algorithm>
#include <regex>

#include "tools/rc/diagnostics.h"

namespace rc {
namespace {

// The text of a line without its comments; open tells whether a block
// comment runs on from the line before and is updated for the next one.
std::string WithoutComments(std::string_view line, bool& open) {
  std::string code;
  std::size_t i = 0;
  while (i < line.size()) {
    if (open) {
      const std::size_t end = line.find("*/", i);
      // The rest of the line lies inside the comment. open stays true, so the next call resumes
      // within it.
      if (end == std::string_view::npos) return code;
      open = false;
      i = end + 2;
    } else if (line.substr(i, 2) == "//") {
      return code;
    } else if (line.substr(i, 2) == "/*") {
      open = true;
      i += 2;
    } else {
      code += line[i++];
    }
  }
  return code;
}

// Returns nothing for text that is no number and also for a magnitude above 0xFFFFFFFF. "-0x1F"
// splits into "-" and "0x1F" and gives -31.
std::optional<int64_t> NumberValue(const std::string& text) {
  static const std::regex number(R"((-?)(0[xX][0-9A-Fa-f]+|[0-9]+)[uUlL]*)");
  std::smatch parts;
  if (!std::regex_match(text, parts, number)) return std::nullopt;
  const std::string digits = parts[2].str();
  uint64_t value = 0;
  const bool hex = digits.size() > 1 && (digits[1] == 'x' || digits[1] == 'X');
  for (std::size_t i = hex ? 2 : 0; i < digits.size(); ++i) {
    const char c = digits[i];
    // The pattern has admitted digits only, so no check is needed. Setting bit 0x20 folds the
    // case: 'F' becomes 'f', which gives 15.
    const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    // Checked after each digit, so value is at most 32 bits wide before the next multiplication
    // and cannot wrap.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  const auto signedValue = static_cast<int64_t>(value);
  return parts[1].length() > 0 ? -signedValue : signedValue;
}

}  // namespace

std::vector<HeaderConstant> ReadHeaderConstants(std::string_view source, const std::string& file,
                                                const ConstantLookup& known) {
  static const std::regex declaration(
      R"(\s*(?:inline\s+)?(?:static\s+)?constexpr\s+[A-Za-z_][\w:<>\s\*&]*?\s*\b([A-Za-z_]\w*)\s*=\s*(.+?)\s*;\s*)");
  static const std::regex qualifiedName(R"((?:[A-Za-z_]\w*::)*([A-Za-z_]\w*))");
  static const std::regex constexprWord(R"(\bconstexpr\b)");

  std::vector<HeaderConstant> constants;
  auto lookup = [&](const std::string& name) -> std::optional<int64_t> {
    // Searched from the back, so the latest declaration of a name wins, and known is asked only
    // when the header has none.
    const auto found = std::find_if(constants.rbegin(), constants.rend(),
                                    [&](const HeaderConstant& c) { return c.name == name; });
    if (found != constants.rend()) return found->value;
    return known(name);
  };

  bool inComment = false;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start <= source.size()) {
    const std::size_t end = std::min(source.find('\n', start), source.size());
    ++lineNumber;
    // This must run for every line, even those skipped below, because inComment carries over from
    // line to line.
    const std::string code = WithoutComments(source.substr(start, end - start), inComment);
    start = end + 1;
    if (!std::regex_search(code, constexprWord)) continue;

    std::smatch parts;
    if (!std::regex_match(code, parts, declaration)) {
      Fail(file, lineNumber, "cannot read this constexpr line as NAME = VALUE on one line");
    }
    const std::string name = parts[1].str();
    const std::string valueText = parts[2].str();
    // The pattern demands at least one character for the value, so front() is valid.
    if (valueText.front() == '"') continue;
    std::optional<int64_t> value = NumberValue(valueText);
    std::smatch nameParts;
    if (!value && std::regex_match(valueText, nameParts, qualifiedName)) {
      // Only the last part of a qualified name counts: "app::kBase" is looked up as "kBase".
      value = lookup(nameParts[1].str());
      if (!value) Fail(file, lineNumber, "the value of " + name + " names no known constant");
    }
    if (!value) Fail(file, lineNumber, "the value of " + name + " is neither a number nor a name");
    // Stored at once, so that later lines can refer to it.
    constants.push_back({name, *value, lineNumber});
  }
  return constants;
}

}  // namespace rc
