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

bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string input;
  const bool read = mailsender::ReadMailRecord(STDIN_FILENO, input);
  if (!HasDisplay()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  AfxFilterToolkitNotices();
  QApplication qt(argc, argv);
  // An input too long for a record is damaged: it reads as no record.
  return mailsender::RunMailSender(read ? input : std::string());
}
