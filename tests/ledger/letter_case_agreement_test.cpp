// The ledger may use only the standard library, so it keeps its own
// lower-casing table; it must fold exactly as the windowing layer does, or a
// search would find what a list box's sorting does not put together.
#include <gtest/gtest.h>

#include "ledger/text_collation.h"
#include "platform/charset.h"

namespace {

TEST(LetterCase, TheLedgerLowersEveryByteAsTheLayerDoes) {
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << c);
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_EQ(saldora::AnsiLowerChar(byte), platform::AnsiLowerChar(byte));
  }
}

}  // namespace
