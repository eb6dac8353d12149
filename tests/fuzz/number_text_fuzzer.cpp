// Fuzzes the number readers, the searches and the tokenizer. A number ends
// at the first character that fits none of its steps, so whatever follows a
// control character must never change what is read.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "supportlib/text_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 512) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string extended = text + '\x01' + text;

  const double value = sdrlib::ReadDecimal(text.c_str());
  const double again = sdrlib::ReadDecimal(extended.c_str());
  if (std::memcmp(&value, &again, sizeof value) != 0) std::abort();
  if (sdrlib::ReadInteger(text.c_str()) != sdrlib::ReadInteger(extended.c_str())) std::abort();

  // Both searches agree on whether the character occurs; the terminator is
  // found only backwards.
  const char* first = sdrlib::FindFirstChar(text.c_str(), data[0]);
  const char* last = sdrlib::FindLastChar(text.c_str(), data[0]);
  if (data[0] == 0) {
    if (first != nullptr || last != text.c_str() + std::strlen(text.c_str())) std::abort();
  } else if ((first == nullptr) != (last == nullptr) || (first != nullptr && first > last)) {
    std::abort();
  }

  // Tokens are cut in place; every token lies inside the text.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  const char delimiters[] = {static_cast<char>(data[0]), ',', '\0'};
  sdrlib::Tokenizer tokenizer;
  for (char* token = tokenizer.Next(buffer.data(), delimiters); token != nullptr;
       token = tokenizer.Next(nullptr, nullptr)) {
    if (token < buffer.data() || token >= buffer.data() + buffer.size()) std::abort();
  }
  return 0;
}
