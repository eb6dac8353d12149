// A screen of pixels for tests, and golden PNG pictures to compare its
// surface with.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/pixel/pixel_png.h"
#include "platform/pixel/pixel_screen.h"

namespace pixel_test {

using platform::pixel::PixelScreen;

// How far a picture may stray from its golden file: text drawn by another
// FreeType or another build of the DejaVu fonts puts its edges a shade or a
// pixel apart. A pixel differs when one of its channels is off by more
// than kChannelTolerance; up to kDifferingPixels of them in a thousand may.
inline constexpr int kChannelTolerance = 48;
inline constexpr int kDifferingPerThousand = 2;

inline int Channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// Compares a picture with its golden file, or writes the file with
// SALDORA_UPDATE_SCREENS=1. A picture that differs is written beside the
// folder of failures as NAME.png, to look at.
inline void ExpectGoldenPicture(const std::filesystem::path& golden, const platform::pixel::Picture& actual,
                                const std::filesystem::path& failures) {
  std::string error;
  const char* update = std::getenv("SALDORA_UPDATE_SCREENS");
  if (update != nullptr && std::string(update) == "1") {
    EXPECT_TRUE(platform::pixel::WritePng(golden.string(), actual, &error)) << error;
    return;
  }
  platform::pixel::Picture expected;
  bool same = false;
  if (!platform::pixel::ReadPng(golden.string(), &expected, &error)) {
    ADD_FAILURE() << error << " (SALDORA_UPDATE_SCREENS=1 writes it)";
  } else if (expected.width != actual.width || expected.height != actual.height) {
    ADD_FAILURE() << golden << " is " << expected.width << " x " << expected.height << ", the screen "
                  << actual.width << " x " << actual.height;
  } else {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
      for (int shift : {0, 8, 16}) {
        if (std::abs(Channel(actual.pixels[i], shift) - Channel(expected.pixels[i], shift)) > kChannelTolerance) {
          ++differing;
          break;
        }
      }
    }
    const std::size_t allowed = actual.pixels.size() * kDifferingPerThousand / 1000;
    same = differing <= allowed;
    EXPECT_LE(differing, allowed) << golden << ": " << differing << " pixels differ";
  }
  if (!same) {
    std::filesystem::create_directories(failures);
    const std::filesystem::path written = failures / golden.filename();
    if (platform::pixel::WritePng(written.string(), actual, &error)) {
      ADD_FAILURE() << "the screen as drawn: " << written;
    }
  }
}

}  // namespace pixel_test
