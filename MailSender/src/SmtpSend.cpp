#include "SmtpSend.h"

#include "MailSender.h"
#include "MailSenderStrings.h"
#include "Recipients.h"
#include "SmtpConnection.h"
#include "VLZtsm/SMTPSettingsStrings.h"
#include "ZtUpload/ProgressDlg.h"
#include "platform/Socket.h"

namespace mailsender {

namespace {

constexpr int kTimeoutMs = 10000;
constexpr unsigned kDefaultPort = 25;

using DProgress::IProgressDlg;

// The dialog's phase; false when the dialog no longer takes it.
bool Phase(IProgressDlg* dialog, UINT text) {
  return !dialog || (dialog->StepIt() && dialog->SetDescriptionText(MailString(text)));
}

// The connection, authenticated when the job asks for it. The error names what went wrong.
bool ConnectAuth(CSmtpConnection& connection, const SmtpSendJob& job, IProgressDlg* dialog, UINT& error) {
  error = IDS_MAIL_NO_SERVER;
  if (!Phase(dialog, IDS_MAIL_FINDING_SERVER) || !connection.Connect(job.server, job.port)) return false;
  if (!job.authenticate) return true;
  // The password goes only over TLS.
  if (!connection.IsSecured()) {
    error = IDS_MAIL_NOT_SECURED;
    return false;
  }
  error = IDS_MAIL_BAD_LOGON;
  return Phase(dialog, IDS_MAIL_VERIFYING) && connection.Authenticate(job.user, job.password);
}

int RunWorker(IProgressDlg* dialog, void* data) { return SmtpSendWorker(dialog, static_cast<SmtpSendJob*>(data)); }

bool AddRecipients(SmtpSendJob& job, CZTMimeMessage::EKind kind, const std::vector<CString>& entries, bool quiet) {
  for (const CString& entry : entries) {
    CString address;
    if (!BareAddress(entry, address)) {
      Report(MailString(IDS_MAIL_BAD_ADDRESS, entry), quiet);
      return false;
    }
    const CString name = DisplayName(entry);
    if (HasLineBreak(name)) {
      Report(MailString(IDS_MAIL_BAD_HEADER), quiet);
      return false;
    }
    job.message.AddRecipient(kind, name, address);
    job.recipients.push_back(ToUtf8(address.str()));
  }
  return true;
}

bool MakeJob(SmtpSendJob& job, const CMailData& mail, const CSMTPSettingsStrings& settings) {
  job.quiet = mail.quiet;
  if (!AddRecipients(job, CZTMimeMessage::kTo, mail.to, mail.quiet) ||
      !AddRecipients(job, CZTMimeMessage::kCc, mail.cc, mail.quiet) ||
      !AddRecipients(job, CZTMimeMessage::kBcc, mail.bcc, mail.quiet))
    return false;
  CString sender;
  if (!BareAddress(settings.m_senderAddress, sender)) {
    Report(MailString(IDS_MAIL_BAD_ADDRESS, settings.m_senderAddress), mail.quiet);
    return false;
  }
  if (HasLineBreak(mail.subject) || HasLineBreak(settings.m_senderName)) {
    Report(MailString(IDS_MAIL_BAD_HEADER), mail.quiet);
    return false;
  }
  for (size_t i = 0; i < mail.files.size(); ++i)
    job.message.AttachFile(mail.files[i], i < mail.names.size() ? &mail.names[i] : nullptr);
  job.message.SetSender(settings.m_senderName, sender);
  job.message.SetSubject(mail.subject);
  job.message.SetBody(mail.body);
  job.server = ToUtf8(settings.m_server.str());
  job.port = settings.m_port > 0 && settings.m_port < 65536 ? unsigned(settings.m_port) : kDefaultPort;
  job.authenticate = !settings.m_password.IsEmpty();
  job.user = ToUtf8(settings.m_userName.str());
  job.password = ToUtf8(settings.m_password.str());
  return true;
}

}  // namespace

int SmtpSendWorker(IProgressDlg* dialog, SmtpSendJob* job) {
  if (!job) {
    if (dialog) dialog->Destroy();
    return kNotSent;
  }
  if (dialog) dialog->ResetProgress(5);
  CSmtpConnection connection;
  UINT error = 0;
  job->outcome = kNotSent;
  std::string text;
  const bool connected = ConnectAuth(connection, *job, dialog, error);
  if (dialog && dialog->IsAbort()) {
    // Cancelled before anything was sent.
    job->outcome = kCancelled;
  } else if (connected) {
    error = IDS_MAIL_NOT_SENT;
    // A dialog that takes no more progress is going away.
    if (!Phase(dialog, IDS_MAIL_SENDING)) {
      job->outcome = kCancelled;
    } else if (job->message.MakeMimeText(text) &&
               connection.SendMessage(ToUtf8(job->message.SenderAddress().str()), job->recipients, text)) {
      // Sent: a cancel from now on comes too late to hold the message back.
      Phase(dialog, IDS_MAIL_COMPLETE);
      connection.Close();
      job->outcome = kSent;
      if (dialog) dialog->Finish();
    }
  }
  if (job->outcome == kNotSent && error) Report(MailString(error), job->quiet);
  connection.Close();
  if (dialog) dialog->Destroy();
  return job->outcome;
}

int SendBySmtp(const CMailData& mail, const CSMTPSettingsStrings& settings) {
  // A logon name without its password cannot log on: the server is not contacted.
  if (settings.m_password.IsEmpty() && !settings.m_userName.IsEmpty()) return kNotSent;
  SmtpSendJob job;
  if (!MakeJob(job, mail, settings)) return kNotSent;
  SocketTimeouts timeouts = GetSocketTimeouts();
  timeouts.connectMs = kTimeoutMs;
  SetSocketTimeouts(timeouts);
  if (mail.quiet) return SmtpSendWorker(nullptr, &job);
  const int event = DProgress::CMailProgressDlg::DoProgressBar(&RunWorker, &job, nullptr);
  return event == DProgress::eNone ? kNotSent : job.outcome;
}

}  // namespace mailsender
