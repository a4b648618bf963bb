#include "MailData.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/ByteIO.h"

namespace mailsender {

namespace {

bool ReadText(CByteReader& in, CString& text) {
  int32_t length = 0;
  if (!in.I32(length) || length < 0 || size_t(length) > in.Remaining() / 2) return false;
  std::u16string units(size_t(length), u'\0');
  for (char16_t& unit : units) {
    uint16_t value = 0;
    in.U16(value);
    unit = char16_t(value);
  }
  text = CString(units);
  return true;
}

bool ReadList(CByteReader& in, std::vector<CString>& list) {
  int32_t count = 0;
  // Every text takes at least its four length bytes: a count beyond that is damage.
  if (!in.I32(count) || count < 0 || size_t(count) > in.Remaining() / 4) return false;
  list.resize(size_t(count));
  for (CString& text : list)
    if (!ReadText(in, text)) return false;
  return true;
}

}  // namespace

bool ReadMailData(const uint8_t* bytes, size_t size, CMailData& mail) {
  CByteReader in(bytes, size);
  for (auto* list : {&mail.to, &mail.cc, &mail.bcc, &mail.files, &mail.names})
    if (!ReadList(in, *list)) return false;
  for (auto* text : {&mail.subject, &mail.body, &mail.reserved})
    if (!ReadText(in, *text)) return false;
  uint8_t quiet = 0;
  if (!in.I32(mail.method) || !in.U8(quiet) || !ReadText(in, mail.settings)) return false;
  mail.quiet = quiet != 0;
  return true;
}

bool ReadMailRecord(int descriptor, std::string& record) {
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count == 0) return true;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (record.size() + size_t(count) > kLongestRecord) return false;
    record.append(buffer, size_t(count));
  }
}

}  // namespace mailsender
