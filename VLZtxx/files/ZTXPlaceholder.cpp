#include "files/ZTXPlaceholder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "files/ZTXWriter.h"
#include "files/earliest/CFixedRecord.h"
#include "files/earliest/Version4Records.h"

namespace ZTX {
namespace {

constexpr char kNotice[] = "This chart was created in Zentara 7 and cannot be edited in previous versions.\rPlease upgrade.";

bool word(CWriter& writer, WORD tag, WORD value) { return writer.WriteRecord(tag, &value, 2); }

bool text(CWriter& writer, const std::string& text) { return writer.WriteRecord(0x60, text.c_str(), text.size() + 1); }

bool attributes(CWriter& writer, std::initializer_list<std::pair<WORD, DWORD>> list) {
  CAttributeList attributes;
  for (const auto& [id, value] : list) attributes.Add(id, value);
  return attributes.Write(writer);
}

bool chartBoxStyle(CWriter& writer) {
  return CFixedRecord(16, 16).Word(2, 1).Word(8, 1).WriteAs(writer, 0x95) && CFixedRecord(16, 16).WriteAs(writer, 0x96);
}

bool fieldDefinitions(CWriter& writer) {
  return writer.WriteWord(0x4005) && word(writer, 0x10, 1) && writer.WriteWord(0x4008) && word(writer, 0x11, 0) &&
         word(writer, 0x12, 1) && text(writer, "Name") && writer.WriteWord(0x6008) &&
         CFixedRecord(34, 34).Word(12, 0xFFFF).Word(18, 29).WriteAs(writer, 0xFFD) && writer.WriteWord(0x6005);
}

bool chartSettings(CWriter& writer) {
  const BYTE layout[] = {0, 0, 8, 0, 8, 0, 8, 0, 8, 0, 4, 1, 0, 6, 0};
  const BYTE fontFace[] = {0, 0, 'A', 'r', 'i', 'a', 'l', 0};
  const BYTE charset[] = {0, 0, 0, 0};
  return CFixedRecord(8, 8).Word(4, 144).Word(6, 100).WriteAs(writer, 0x21) &&
         CFixedRecord(34, 34).Word(2, 1).Byte(4, '$').Byte(8, '.').Byte(9, ',').Word(10, 1).Word(12, 2).Word(14, 1)
             .Word(16, 0xFFFF).Byte(18, 0xFF).WriteAs(writer, 0x20) &&
         CFixedRecord(6, 6).Word(2, 800).Word(4, 600).WriteAs(writer, 0x91) &&
         CFixedRecord(45, 44).Word(4, 1).Word(32, 1).WriteAs(writer, 0x22) && writer.WriteWord(0x400A) &&
         writer.WriteRecord(0x23, layout, sizeof layout) && writer.WriteWord(0x600A) && writer.WriteWord(0x400B) &&
         writer.WriteRecord(0x9C, charset, sizeof charset) && writer.WriteRecord(0x25, fontFace, sizeof fontFace) &&
         writer.WriteWord(0x600B) &&
         attributes(writer, {{8, 0}, {5, 0}, {6, 0}, {7, 1}, {2, 0}, {9, 12}, {1, 0}, {3, 0}, {14, 0}});
}

bool titles(CWriter& writer) {
  bool ok = writer.WriteWord(0x4009);
  for (WORD index = 0; index < 6; ++index)
    ok = ok && word(writer, 0x26, index) && text(writer, "") && attributes(writer, {{2, 0}});
  return ok && writer.WriteWord(0x6009);
}

constexpr DWORD kDib = 1, kMetafile = 7;
constexpr size_t kDibFileHeader = 14;
constexpr LONG kPreviewWidth = 720;  // the picture's width below the box, in 1/144 inch

// 720 x height / width, rounded as the stored files round it.
LONG previewHeight(const CProjectFileInfo::Preview& preview) {
  const long long scaled = static_cast<long long>(kPreviewWidth) * preview.height;
  return static_cast<LONG>((2 * scaled + preview.width) / (2 * static_cast<long long>(preview.width)));
}

// The root node with one child: the box that holds the notice, and room below it for the preview.
bool noticeTree(CWriter& writer, const CProjectFileInfo::Preview& preview) {
  const LONG room = HasPreview(preview) ? std::max<LONG>(previewHeight(preview) - 46, 0) : 0;
  return writer.WriteWord(0x4006) && CFixedRecord(17, 17).Word(6, 0xFFFF).Word(10, 1).WriteAs(writer, 0x41) &&
         CFixedRecord(18, 18).Long(6, room).WriteAs(writer, 0x42) && writer.WriteWord(0x4007) && word(writer, 0x50, 1) &&
         CFixedRecord(36, 36).Byte(28, 0xFF).Byte(29, 0xFF).Byte(30, 0xFF).WriteAs(writer, 0x51) &&
         CFixedRecord(20, 20).Word(6, 712).Word(8, 12).WriteAs(writer, 0x54) && chartBoxStyle(writer) &&
         writer.WriteWord(0x4008) && word(writer, 0x11, 0) && text(writer, kNotice) &&
         attributes(writer, {{2, 0}, {6, 1}, {7, 1}}) && writer.WriteWord(0x6008) && writer.WriteWord(0x6007) &&
         writer.WriteWord(0x400C) && writer.WriteWord(0x600C) && writer.WriteWord(0x6006);
}

// A picture drawing of the preview: its frame, an empty box style and shadow, the picture
// format and the picture in pieces, each with its own header.
bool previewDrawing(CWriter& writer, const CProjectFileInfo::Preview& preview) {
  const WORD width = static_cast<WORD>(preview.width), height = static_cast<WORD>(preview.height);
  bool ok = CFixedRecord(22).Word(2, 8).Long(12, kPreviewWidth).Long(16, previewHeight(preview)).WriteAs(writer, 0x83) &&
            CFixedRecord(16).WriteAs(writer, 0x53) && CFixedRecord(16).WriteAs(writer, 0x92);
  CFixedRecord format(40);
  for (size_t at : {2, 10, 26}) format.Long(at, width).Long(at + 4, height);
  ok = format.Word(34, 1).Word(36, 1).Word(38, 1).WriteAs(writer, 0x80) && ok;
  const size_t skipped = preview.kind == kDib ? kDibFileHeader : 0;
  const size_t total = preview.bytes.size() - skipped;
  const WORD pieces = static_cast<WORD>((total + CWriter::kChunk - 1) / CWriter::kChunk);
  for (size_t at = 0; at < total; at += CWriter::kChunk) {
    const size_t size = std::min(CWriter::kChunk, total - at);
    CFixedRecord head(16, 0);
    head.Word(2, static_cast<WORD>(size)).Word(4, at == 0 ? pieces : 0).Word(6, preview.kind == kMetafile ? 1 : 0);
    head.Word(12, width).Word(14, height);
    std::vector<BYTE> body = head.Bytes();
    body.insert(body.end(), preview.bytes.begin() + static_cast<long>(skipped + at),
                preview.bytes.begin() + static_cast<long>(skipped + at + size));
    ok = writer.WriteRecord(0x85, body.data(), body.size()) && ok;
  }
  writer.AddNote(" Preview.");
  return ok;
}

}  // namespace

bool HasPreview(const CProjectFileInfo::Preview& preview) {
  return preview.kind != 0 && preview.width > 0 && !preview.bytes.empty() &&
         (preview.kind != kDib || preview.bytes.size() > kDibFileHeader);
}

bool WritePlaceholder(CWriter& writer, const CProjectFileInfo::Preview& preview) {
  return fieldDefinitions(writer) && writer.WriteWord(0x4003) && chartSettings(writer) && titles(writer) &&
         chartBoxStyle(writer) && word(writer, 0x24, 0) && noticeTree(writer, preview) && writer.WriteWord(0x4012) &&
         writer.WriteWord(0x6012) && writer.WriteWord(0x400E) && (!HasPreview(preview) || previewDrawing(writer, preview)) &&
         writer.WriteWord(0x600E) && writer.WriteWord(0x6003);
}

}  // namespace ZTX
