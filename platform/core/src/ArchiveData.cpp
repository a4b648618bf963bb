#include "platform/ArchiveData.h"

#include <string>

#include "platform/CodePage.h"

namespace {

void ReadExactly(CArchive& archive, void* data, UINT count) {
  if (count && archive.Read(data, count) != count) throw CArchiveException(CArchiveException::endOfFile);
}

uint32_t ReadUnsigned(CArchive& archive, UINT width) {
  uint8_t bytes[4] = {};
  ReadExactly(archive, bytes, width);
  uint32_t value = 0;
  for (UINT i = 0; i < width; ++i) value |= uint32_t(bytes[i]) << (8 * i);
  return value;
}

void WriteUnsigned(CArchive& archive, uint32_t value, UINT width) {
  uint8_t bytes[4];
  for (UINT i = 0; i < width; ++i) bytes[i] = uint8_t(value >> (8 * i));
  archive.Write(bytes, width);
}

// The length prefix: a byte, or 0xFF and a word, or 0xFFFF and a double word; 0xFFFE in the word
// marks the UTF-16 strings, whose length follows.
uint32_t ReadLength(CArchive& archive, bool& wide) {
  wide = false;
  uint32_t length = ReadUnsigned(archive, 1);
  if (length < 0xFF) return length;
  length = ReadUnsigned(archive, 2);
  if (length == 0xFFFE) {
    wide = true;
    length = ReadUnsigned(archive, 1);
    if (length < 0xFF) return length;
    length = ReadUnsigned(archive, 2);
  }
  if (length < 0xFFFF) return length;
  return ReadUnsigned(archive, 4);
}

}  // namespace

void ArchiveWriteLong(CArchive& archive, int32_t value) { WriteUnsigned(archive, uint32_t(value), 4); }

int32_t ArchiveReadLong(CArchive& archive) { return int32_t(ReadUnsigned(archive, 4)); }

void ArchiveWriteString(CArchive& archive, const CString& text) {
  const uint32_t length = uint32_t(text.GetLength());
  WriteUnsigned(archive, 0xFF, 1);
  WriteUnsigned(archive, 0xFFFE, 2);
  if (length < 0xFF) {
    WriteUnsigned(archive, length, 1);
  } else if (length < 0xFFFE) {
    WriteUnsigned(archive, 0xFF, 1);
    WriteUnsigned(archive, length, 2);
  } else {
    WriteUnsigned(archive, 0xFF, 1);
    WriteUnsigned(archive, 0xFFFF, 2);
    WriteUnsigned(archive, length, 4);
  }
  for (WCHAR ch : text.str()) WriteUnsigned(archive, ch, 2);
}

CString ArchiveReadString(CArchive& archive) {
  bool wide = false;
  const uint32_t length = ReadLength(archive, wide);
  // Read in pieces, so that a length the file does not hold never allocates it.
  constexpr uint32_t kPiece = 4096;
  if (wide) {
    std::u16string text;
    for (uint32_t done = 0; done < length;) {
      const uint32_t count = std::min(kPiece, length - done);
      std::string bytes(size_t(count) * 2, '\0');
      ReadExactly(archive, bytes.data(), UINT(bytes.size()));
      for (uint32_t i = 0; i < count; ++i)
        text.push_back(char16_t(uint8_t(bytes[2 * i]) | (uint8_t(bytes[2 * i + 1]) << 8)));
      done += count;
    }
    return CString(std::u16string_view(text));
  }
  std::string bytes;
  for (uint32_t done = 0; done < length;) {
    const uint32_t count = std::min(kPiece, length - done);
    const size_t at = bytes.size();
    bytes.resize(at + count);
    ReadExactly(archive, bytes.data() + at, count);
    done += count;
  }
  CString text;
  MultiByteToWide(bytes, GetAnsiCodePage(), text);
  return text;
}
