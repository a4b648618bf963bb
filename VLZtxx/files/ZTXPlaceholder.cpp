#include "files/ZTXPlaceholder.h"

#include <string>

#include "files/ZTXWriter.h"
#include "files/earliest/CFixedRecord.h"
#include "platform/ByteIO.h"

namespace ZTX {
namespace {

constexpr char kNotice[] = "This chart was created in Zentara 7 and cannot be edited in previous versions.\rPlease upgrade.";

bool word(CWriter& writer, WORD tag, WORD value) { return writer.WriteRecord(tag, &value, 2); }

bool text(CWriter& writer, const std::string& text) { return writer.WriteRecord(0x60, text.c_str(), text.size() + 1); }

bool attributes(CWriter& writer, std::initializer_list<std::pair<WORD, DWORD>> list) {
  bool ok = writer.WriteWord(0x4010);
  for (const auto& [id, value] : list) {
    CByteWriter body;
    body.U16(id);
    body.U32(value);
    body.U16(0);
    ok = writer.WriteRecord(0x61, body.Data().data(), body.Size()) && ok;
  }
  return writer.WriteWord(0x6010) && ok;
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

// The root node with one child: the box that holds the notice.
bool noticeTree(CWriter& writer) {
  return writer.WriteWord(0x4006) && CFixedRecord(17, 17).Word(6, 0xFFFF).Word(10, 1).WriteAs(writer, 0x41) &&
         CFixedRecord(18, 18).WriteAs(writer, 0x42) && writer.WriteWord(0x4007) && word(writer, 0x50, 1) &&
         CFixedRecord(36, 36).Byte(28, 0xFF).Byte(29, 0xFF).Byte(30, 0xFF).WriteAs(writer, 0x51) &&
         CFixedRecord(20, 20).Word(6, 712).Word(8, 12).WriteAs(writer, 0x54) && chartBoxStyle(writer) &&
         writer.WriteWord(0x4008) && word(writer, 0x11, 0) && text(writer, kNotice) &&
         attributes(writer, {{2, 0}, {6, 1}, {7, 1}}) && writer.WriteWord(0x6008) && writer.WriteWord(0x6007) &&
         writer.WriteWord(0x400C) && writer.WriteWord(0x600C) && writer.WriteWord(0x6006);
}

}  // namespace

bool WritePlaceholder(CWriter& writer) {
  // The project hands no preview picture yet, so the drawing group stays empty.
  return fieldDefinitions(writer) && writer.WriteWord(0x4003) && chartSettings(writer) && titles(writer) &&
         chartBoxStyle(writer) && word(writer, 0x24, 0) && noticeTree(writer) && writer.WriteWord(0x4012) &&
         writer.WriteWord(0x6012) && writer.WriteWord(0x400E) && writer.WriteWord(0x600E) && writer.WriteWord(0x6003);
}

}  // namespace ZTX
