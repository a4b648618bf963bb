// The route through the user's mail client: xdg-email opens its compose window with the message.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "MailSender.h"
#include "MailSenderStrings.h"
#include "Recipients.h"

extern char** environ;

namespace mailsender {

namespace {

bool AddAddresses(std::vector<std::string>& arguments, const char* option, const std::vector<CString>& entries,
                  bool quiet) {
  for (const CString& entry : entries) {
    CString address;
    if (!BareAddress(entry, address)) {
      Report(MailString(IDS_MAIL_BAD_ADDRESS, entry), quiet);
      return false;
    }
    if (option) arguments.emplace_back(option);
    arguments.push_back(ToUtf8(address.str()));
  }
  return true;
}

// The mail client's exit status, or -1 when it could not be started.
int RunMailClient(std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int SendByMapi(const CMailData& mail) {
  std::vector<std::string> arguments = {"xdg-email", "--utf8"};
  if (!AddAddresses(arguments, "--cc", mail.cc, mail.quiet) || !AddAddresses(arguments, "--bcc", mail.bcc, mail.quiet))
    return kNotSent;
  if (!mail.subject.IsEmpty()) arguments.insert(arguments.end(), {"--subject", ToUtf8(mail.subject.str())});
  if (!mail.body.IsEmpty()) arguments.insert(arguments.end(), {"--body", ToUtf8(mail.body.str())});
  for (const CString& file : mail.files)
    arguments.insert(arguments.end(), {"--attach", std::filesystem::absolute(std::filesystem::path(file.str())).string()});
  if (!AddAddresses(arguments, nullptr, mail.to, mail.quiet)) return kNotSent;
  // The compose window cannot be left out: say so once.
  if (mail.quiet) Report(MailString(IDS_MAIL_CLIENT_SHOWS), true);
  const int status = RunMailClient(arguments);
  if (status == 0) return kSent;
  Report(MailString(status == 127 || status < 0 ? IDS_MAIL_NO_CLIENT : IDS_MAIL_CLIENT_FAILED), mail.quiet);
  return kNotSent;
}

}  // namespace mailsender
