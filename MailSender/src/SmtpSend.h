#pragma once
// The SMTP route: the job the progress dialog's worker sends, and the worker itself.
#include <string>
#include <vector>

#include "MimeMessage.h"
#include "ZtUpload/IProgressDlg.h"

namespace mailsender {

struct SmtpSendJob {
  std::string server;
  unsigned port = 25;
  bool authenticate = false;
  std::string user, password;
  CZTMimeMessage message;
  std::vector<std::string> recipients;  // the bare addresses of To, Cc and Bcc
  bool quiet = false;
  int outcome = 2;  // what the worker ended with
};

// Connects, sends and closes, reporting to the dialog when there is one; the outcome.
int SmtpSendWorker(DProgress::IProgressDlg* dialog, SmtpSendJob* job);

}  // namespace mailsender
