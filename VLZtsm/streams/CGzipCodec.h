#pragma once
// The gzip form of a stream's content: our writer puts a fixed header before raw deflate data
// that ends with a sync flush (no final block, no trailer); the reader takes that form and
// complete gzip members, and takes anything cut short of them for damage. Both throw
// std::bad_alloc when zlib runs out of memory.
#include <cstdint>
#include <span>
#include <vector>

class CGzipCodec {
public:
  enum EInflate { eDone, eDamaged, eStopped };

  // level: zlib's 0 to 9, or -1 for its default.
  explicit CGzipCodec(int level = -1);
  ~CGzipCodec();
  CGzipCodec(const CGzipCodec&) = delete;
  CGzipCodec& operator=(const CGzipCodec&) = delete;

  // Writing: the content is added in pieces; Finish gives the whole compressed form.
  void Add(const uint8_t* data, size_t length);
  std::vector<uint8_t> Finish();

  static bool HasMagic(std::span<const uint8_t> data) { return data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B; }
  // Reading: decodes members from the start of `data` up to its end or to data that is not a
  // member, into `content`, which is emptied first; the content stops once it reaches `limit`
  // bytes (eStopped).
  static EInflate Inflate(std::span<const uint8_t> data, std::vector<uint8_t>& content, size_t limit);

private:
  void Run(int flush);
  struct z_stream_s* m_z;
  std::vector<uint8_t> m_out;
};
