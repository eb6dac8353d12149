// Splitting a resource script into tokens.
#include "tools/rc/lexer.h"

#include <cstdio>

#include "tools/rc/cp1252.h"
#include "tools/rc/diagnostics.h"

namespace rc {
namespace {

bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsNamePart(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Makes one pass over the source. Run picks the kind of token from its first character, the Lex
// methods move pos_ past it, and Emit stamps it with the current line_. The source and the file
// name are not copied, so both must outlive the object.
class Lexer {
 public:
  Lexer(std::string_view source, const std::string& file) : src_(source), file_(file) {
    // Without this skip the mark would be refused as a non-ASCII character.
    if (src_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  }

  std::vector<Token> Run() {
    while (true) {
      SkipBlanksAndComments();
      if (pos_ >= src_.size()) break;
      const char c = src_[pos_];
      if (c == '\n') {
        // Only a directive line gets this token; elsewhere line ends leave no trace. It is emitted
        // before line_ goes up, so it carries the directive's own line.
        if (inDirective_) Emit(TokenKind::EndOfLine, "");
        inDirective_ = false;
        atLineStart_ = true;
        ++line_;
        ++pos_;
        continue;
      }
      // Blanks and comments were skipped before this point, so a '#' after them still counts as
      // the start of the line.
      const bool lineStart = atLineStart_;
      atLineStart_ = false;
      if (c == '#') {
        if (!lineStart) Fail(file_, line_, "'#' is allowed only at the start of a line");
        ++pos_;
        while (pos_ < src_.size() && (src_[pos_] == ' ' || src_[pos_] == '\t')) ++pos_;
        const std::size_t start = pos_;
        while (pos_ < src_.size() && IsNamePart(src_[pos_])) ++pos_;
        if (start == pos_) Fail(file_, line_, "'#' without a directive");
        Emit(TokenKind::Directive, std::string(src_.substr(start, pos_ - start)));
        // Stays set until the next line feed that Run sees. Line feeds inside a block comment are
        // only counted, so such a comment lets a directive run on to a further line.
        inDirective_ = true;
      } else if (IsNameStart(c)) {
        const std::size_t start = pos_;
        while (pos_ < src_.size() && IsNamePart(src_[pos_])) ++pos_;
        Emit(TokenKind::Name, std::string(src_.substr(start, pos_ - start)));
      } else if (IsDigit(c)) {
        LexNumber();
      } else if (c == '"') {
        LexString();
      } else if (std::string_view(",|&+-~(){}").find(c) != std::string_view::npos) {
        Emit(TokenKind::Punct, std::string(1, c));
        ++pos_;
      } else {
        Unexpected();
      }
    }
    // Closes a directive on a last line that has no line feed, so that each directive has its
    // EndOfLine.
    if (inDirective_) Emit(TokenKind::EndOfLine, "");
    // The end of the file belongs to its last line, not to the empty one
    // after the final line feed.
    if (line_ > 1 && !src_.empty() && src_.back() == '\n') --line_;
    Emit(TokenKind::EndOfFile, "");
    // Moves the tokens out, so Run is good for one call per object.
    return std::move(tokens_);
  }

 private:
  void Emit(TokenKind kind, std::string text, int64_t number = 0) {
    tokens_.push_back(Token{kind, std::move(text), number, line_});
  }

  // Stops in front of a line feed and leaves it to Run, which has to end directives and count the
  // line.
  void SkipBlanksAndComments() {
    while (pos_ < src_.size()) {
      const char c = src_[pos_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++pos_;
      } else if (src_.substr(pos_, 2) == "//") {
        while (pos_ < src_.size() && src_[pos_] != '\n') ++pos_;
      } else if (src_.substr(pos_, 2) == "/*") {
        const int opened = line_;
        const std::size_t end = src_.find("*/", pos_ + 2);
        if (end == std::string_view::npos) Fail(file_, opened, "unterminated comment");
        for (std::size_t i = pos_; i < end; ++i) {
          if (src_[i] == '\n') ++line_;
        }
        pos_ = end + 2;
      } else {
        return;
      }
    }
  }

  // Reads digits without a sign: "-5" becomes the punctuation '-' and the number 5.
  void LexNumber() {
    const std::size_t start = pos_;
    uint64_t value = 0;
    bool overflow = false;
    if (src_.substr(pos_, 2) == "0x" || src_.substr(pos_, 2) == "0X") {
      pos_ += 2;
      const std::size_t digits = pos_;
      while (pos_ < src_.size() && HexValue(src_[pos_]) >= 0) {
        value = value * 16 + static_cast<uint64_t>(HexValue(src_[pos_]));
        // Once set, the flag stays set, even if value wraps on a very long number. Failing is put
        // off until the whole number can be quoted.
        overflow = overflow || value > 0xFFFFFFFFu;
        ++pos_;
      }
      if (digits == pos_) Fail(file_, line_, "a hexadecimal number needs digits");
    } else {
      while (pos_ < src_.size() && IsDigit(src_[pos_])) {
        value = value * 10 + static_cast<uint64_t>(src_[pos_] - '0');
        overflow = overflow || value > 0xFFFFFFFFu;
        ++pos_;
      }
    }
    // The classic suffixes of long and unsigned numbers change nothing here.
    while (pos_ < src_.size() && (src_[pos_] == 'L' || src_[pos_] == 'l' || src_[pos_] == 'U' ||
                                  src_[pos_] == 'u')) {
      ++pos_;
    }
    // Takes in the rest of the word for the message: "12ab" is reported whole, not split into 12
    // and a name.
    if (pos_ < src_.size() && IsNamePart(src_[pos_])) {
      while (pos_ < src_.size() && IsNamePart(src_[pos_])) ++pos_;
      Fail(file_, line_, "bad number \"" + std::string(src_.substr(start, pos_ - start)) + "\"");
    }
    if (overflow) {
      Fail(file_, line_,
           "number " + std::string(src_.substr(start, pos_ - start)) + " does not fit in 32 bits");
    }
    // The text keeps the spelling with prefix and suffix, while the value has passed the 32-bit
    // check and so fits the signed type.
    Emit(TokenKind::Number, std::string(src_.substr(start, pos_ - start)),
         static_cast<int64_t>(value));
  }

  // Collects the bytes between the quotes as UTF-8 and converts them together at the end, since a
  // character may span several bytes.
  void LexString() {
    ++pos_;
    std::string utf8;
    while (true) {
      // A string cannot cross a line end, so line_ needs no update in here.
      if (pos_ >= src_.size() || src_[pos_] == '\n' || src_[pos_] == '\r') {
        Fail(file_, line_, "unterminated string");
      }
      const char c = src_[pos_];
      if (c == '"') {
        // A doubled quote stands for one: "a""b" yields a"b.
        if (pos_ + 1 < src_.size() && src_[pos_ + 1] == '"') {
          utf8 += '"';
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      if (c == '\\') {
        // '\0' stands in for the end of the source, so that a backslash as the last character is
        // reported as an unterminated string.
        const char next = pos_ + 1 < src_.size() ? src_[pos_ + 1] : '\0';
        switch (next) {
          case 't': utf8 += '\t'; break;
          case 'n': utf8 += '\n'; break;
          case '\\': utf8 += '\\'; break;
          case '"': utf8 += '"'; break;
          default:
            Fail(file_, line_,
                 next == '\0' || next == '\n' ? std::string("unterminated string")
                                              : "unknown escape \"\\" + std::string(1, next) + "\"");
        }
        pos_ += 2;
        continue;
      }
      if (c == '\0') Fail(file_, line_, "a NUL character in a string");
      utf8 += c;
      ++pos_;
    }
    std::string ansi;
    ConversionError error;
    if (!Utf8To1252(utf8, ansi, error)) Fail(file_, line_, error.message);
    Emit(TokenKind::String, std::move(ansi));
  }

  [[noreturn]] void Unexpected() {
    // Plain char may be signed, and then bytes from 0x80 up would compare as negative.
    const auto c = static_cast<unsigned char>(src_[pos_]);
    if (c >= 0x80) Fail(file_, line_, "unexpected non-ASCII character outside a string");
    char buffer[32];
    if (c < 0x20 || c == 0x7F) {
      std::snprintf(buffer, sizeof buffer, "unexpected character 0x%02X", c);
    } else {
      std::snprintf(buffer, sizeof buffer, "unexpected '%c'", c);
    }
    Fail(file_, line_, buffer);
  }

  std::string_view src_;
  const std::string& file_;
  std::size_t pos_ = 0;
  int line_ = 1;
  // Starts as true, so a '#' may open the very first line.
  bool atLineStart_ = true;
  bool inDirective_ = false;
  std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> Tokenize(std::string_view source, const std::string& file) {
  return Lexer(source, file).Run();
}

}  // namespace rc
