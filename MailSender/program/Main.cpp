// The mail sender: reads one mail-data record from its standard input, sends the message and
// ends with the outcome as its exit code. A start without a display runs offscreen.
#include <unistd.h>

#include <QApplication>

#include <cstdlib>
#include <string>

#include "MailData.h"
#include "MailSender.h"
#include "platform/ui/ToolkitNotices.h"

namespace {

constexpr size_t kLongestRecord = 64u << 20;

bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

// The whole standard input; false when it is longer than a record may be or cannot be read.
bool ReadInput(std::string& input) {
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count == 0) return true;
    if (count < 0) return false;
    if (input.size() + size_t(count) > kLongestRecord) return false;
    input.append(buffer, size_t(count));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string input;
  const bool read = ReadInput(input);
  if (!HasDisplay()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  AfxFilterToolkitNotices();
  QApplication qt(argc, argv);
  // An input too long for a record is damaged: it reads as no record.
  return mailsender::RunMailSender(read ? input : std::string());
}
