// The tokens of a resource script: names, numbers, strings (already in
// Windows-1252), punctuation, and the directive lines that start with '#'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

enum class TokenKind {
  Name,       // a keyword or a symbol; keywords are told apart by the parser
  Number,
  String,
  Punct,      // one of , | & + - ~ ( ) { }
  Directive,  // '#' and its word at the start of a line; text is the word
  EndOfLine,  // the end of a directive line
  EndOfFile,
};

struct Token {
  TokenKind kind = TokenKind::EndOfFile;
  std::string text;  // the name, the punctuation, or the string's 1252 bytes
  int64_t number = 0;
  int line = 0;
};

// Splits a whole script (UTF-8, an optional byte-order mark first). Fails
// with file and line on the first thing that is no token.
std::vector<Token> Tokenize(std::string_view source, const std::string& file);

}  // namespace rc
