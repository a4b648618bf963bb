#pragma once
// A saved chart file in parts, so that two saves of one chart compare without their stamps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "VLZtsm/XCompressStream.h"

// The records and group words of the file, without the trailer, whose counters go over every
// byte; and the project copy the file embeds, unpacked.
struct CSavedParts {
  std::vector<std::pair<uint16_t, std::string>> records;
  std::vector<uint8_t> copy;
};

inline CSavedParts ReadSavedParts(const std::string& bytes) {
  constexpr uint16_t kChunk = 0xAA, kTrailer = 0x0FFF;
  EXPECT_EQ(bytes.substr(0, 4), "UOCF");
  const auto word = [&bytes](size_t at) { return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8); };
  CSavedParts saved;
  for (size_t at = 4; at + 2 <= bytes.size();) {
    const uint16_t tag = word(at);
    if (tag & 0x4000) {
      saved.records.emplace_back(tag, std::string());
      at += 2;
      continue;
    }
    if (at + 4 > bytes.size()) break;
    const std::string body = bytes.substr(at + 4, word(at + 2));
    if (tag == kChunk) saved.copy.insert(saved.copy.end(), body.begin(), body.end());
    else if (tag != kTrailer) saved.records.emplace_back(tag, body);
    at += 4 + body.size();
  }
  EXPECT_EQ(XDecompressBytes(saved.copy), XSTREAM_OK);
  return saved;
}

// Two saves of one chart differ in their stamps alone: the trailer's counters and the date of the
// save, one eight-byte value of the project copy.
inline void ExpectSameChart(const CSavedParts& a, const CSavedParts& b) {
  EXPECT_TRUE(a.records == b.records) << "the records of the file";
  ASSERT_EQ(a.copy.size(), b.copy.size()) << "the project copy";
  size_t from = a.copy.size(), to = 0;
  for (size_t i = 0; i < a.copy.size(); ++i)
    if (a.copy[i] != b.copy[i]) from = std::min(from, i), to = i;
  EXPECT_TRUE(from == a.copy.size() || to - from < 8) << "the copies differ from byte " << from << " to " << to;
}

// Two saved files of one chart, compared as above.
inline void ExpectSameChart(const std::filesystem::path& first, const std::filesystem::path& second) {
  SCOPED_TRACE(first.string() + " and " + second.string());
  const auto bytes = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  ASSERT_TRUE(std::filesystem::exists(first) && std::filesystem::exists(second));
  ExpectSameChart(ReadSavedParts(bytes(first)), ReadSavedParts(bytes(second)));
}
