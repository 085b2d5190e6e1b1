// The fallbacks for floating-point text give exactly what the standard library's <charconv>
// gives: the same characters for every float of a large sample of bit patterns, and the same
// values and errors for the texts read.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/float_text.h"

namespace {

float from_bits(uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string library_text(float value) {
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

std::string fallback_text(float value) {
  char buffer[64];
  const auto r = fallback_float_to_chars(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buffer, r.ptr);
}

// Bit patterns that reach every exponent and the edges of each: evenly spread ones, random
// ones, and those next to every power of two (where the spacing of floats changes).
std::vector<uint32_t> sample_patterns() {
  std::vector<uint32_t> bits;
  constexpr uint32_t kStride = 8191;  // a prime: every exponent and many mantissa endings
  for (uint64_t b = 0; b <= 0xFFFFFFFFu; b += kStride) bits.push_back(static_cast<uint32_t>(b));
  std::mt19937 random(20241225);
  for (int i = 0; i < 200000; ++i) bits.push_back(random());
  for (uint32_t exponent = 0; exponent < 256; ++exponent)
    for (const uint32_t mantissa : {0u, 1u, 2u, 3u, 0x7FFFFEu, 0x7FFFFFu, 0x400000u})
      for (const uint32_t sign : {0u, 0x80000000u})
        bits.push_back(sign | exponent << 23 | mantissa);
  return bits;
}

}  // namespace

TEST(PlatformFloatText, ShortestTextMatchesTheLibraryOverManyBitPatterns) {
  int mismatches = 0;
  for (const uint32_t b : sample_patterns()) {
    const float value = from_bits(b);
    if (std::isnan(value)) continue;  // the library's NaN texts differ by payload sign only
    const std::string expected = library_text(value);
    const std::string got = fallback_text(value);
    if (got != expected && ++mismatches <= 10)
      ADD_FAILURE() << std::hex << "bits 0x" << b << ": library " << expected << ", fallback "
                    << got;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(PlatformFloatText, ShortestTextOfKnownValues) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},     {1.5f, "1.5"},     {100.0f, "100"},
      {1e10f, "1e+10"},  {-0.0f, "-0"},     {0.0f, "0"},
      {1e-7f, "1e-07"},  {0.001f, "0.001"}, {3.4028235e38f, "3.4028235e+38"},
      {1e-45f, "1e-45"}, {-2.75f, "-2.75"}, {std::numeric_limits<float>::infinity(), "inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(fallback_text(c.value), c.text) << c.text;
}

TEST(PlatformFloatText, TooSmallABufferIsRefused) {
  char buffer[3];
  EXPECT_EQ(fallback_float_to_chars(buffer, buffer + sizeof buffer, 0.125f).ec,
            std::errc::value_too_large);
  EXPECT_EQ(fallback_float_to_chars(buffer, buffer + sizeof buffer, 0.5f).ec, std::errc());
}

TEST(PlatformFloatText, ReadingMatchesTheLibrary) {
  // Edges of the ranges (overflow, underflow, subnormals), forms that stop early or are no
  // number at all, and special values.
  // clang-format off
  std::vector<std::string> texts = {
      "0", "-0", "1", "0.1", "-2.5e3", "1e38", "3.4028235e38", "3.4028236e38", "3.5e38", "1e39",
      "1e-38", "1e-40", "1e-45", "7e-46", "1e-50", "1e308", "1e309", "2.4e-324", "5e-324", "1.",
      ".5", "-.5", "1e", "1e+", "1e-x", "abc", "", "-", "+1", " 1", "inf", "-INF", "infinity",
      "nan", "NaN(12ab)", "1.5x", "00012.50", "1E5", "0x10", "1d5",
      "123456789012345678901234567890",
  };
  // clang-format on
  for (const uint32_t b : sample_patterns()) {
    const float value = from_bits(b);
    if (std::isfinite(value) && texts.size() < 200000) texts.push_back(library_text(value));
  }
  for (const std::string& t : texts) {
    const char* first = t.data();
    const char* last = t.data() + t.size();
    float lf = -7, ff = -7;
    const auto l = std::from_chars(first, last, lf);
    const auto f = fallback_float_from_chars(first, last, ff);
    ASSERT_EQ(f.ec, l.ec) << "float '" << t << "'";
    ASSERT_EQ(f.ptr, l.ptr) << "float '" << t << "'";
    if (!std::isnan(lf)) {
      ASSERT_EQ(float_bits(ff), float_bits(lf)) << "float '" << t << "'";
    }
    double ld = -7, fd = -7;
    const auto dl = std::from_chars(first, last, ld);
    const auto df = fallback_float_from_chars(first, last, fd);
    ASSERT_EQ(df.ec, dl.ec) << "double '" << t << "'";
    ASSERT_EQ(df.ptr, dl.ptr) << "double '" << t << "'";
    if (!std::isnan(ld)) {
      ASSERT_EQ(std::memcmp(&fd, &ld, sizeof fd), 0) << "double '" << t << "'";
    }
  }
}
