// A message with a 10 MB attachment: its MIME text alone, and the whole send to aiosmtpd over a
// plain and over a STARTTLS connection (quiet, as the publisher program sends).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "FtpTestServers.h"
#include "SmtpSend.h"
#include "mail/SmtpTestServer.h"

namespace {

constexpr size_t kAttachmentBytes = 10u << 20;

struct CBenchSetUp {
  CBenchSetUp() {
    // The test server's script is named from the source tree.
    if (chdir(ZT_SOURCE_FOLDER) != 0) std::abort();
    certificates = std::make_unique<ftptest::CTestCertificates>(folder.Path());
    setenv("SSL_CERT_FILE", certificates->authority.c_str(), 1);
    attachment = (folder.Path() / "chart.pdf").string();
    std::ofstream out(attachment, std::ios::binary);
    for (size_t i = 0; i < kAttachmentBytes; ++i) out.put(char(i * 31 + (i >> 12)));
  }
  ftptest::CTempFolder folder;
  std::unique_ptr<ftptest::CTestCertificates> certificates;
  std::string attachment;
};

CBenchSetUp& SetUp() {
  static CBenchSetUp setUp;
  return setUp;
}

void MakeMessage(mailsender::CZTMimeMessage& message) {
  message.SetSender(u"Chart Desk", u"charts@example.org");
  message.AddRecipient(mailsender::CZTMimeMessage::kTo, u"Ann Example", u"ann@example.org");
  message.SetSubject(u"Organisation chart");
  message.SetBody(u"The chart is attached.");
  const CString name(u"chart.pdf");
  message.AttachFile(FromUtf8(SetUp().attachment), &name);
}

void BM_MimeText(benchmark::State& state) {
  mailsender::CZTMimeMessage message;
  MakeMessage(message);
  for (auto _ : state) {
    std::string text;
    benchmark::DoNotOptimize(message.MakeMimeText(text));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kAttachmentBytes));
}
BENCHMARK(BM_MimeText)->Unit(benchmark::kMillisecond);

void BM_Send(benchmark::State& state, const char* mode) {
  CSmtpTestServer server(mode, *SetUp().certificates);
  if (!server.IsRunning()) {
    state.SkipWithError("the SMTP server did not start");
    return;
  }
  for (auto _ : state) {
    mailsender::SmtpSendJob job;
    job.server = "localhost";
    job.port = server.Port();
    job.quiet = true;
    job.recipients = {"ann@example.org"};
    MakeMessage(job.message);
    if (mailsender::SmtpSendWorker(nullptr, &job) != 0) state.SkipWithError("the message was not sent");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kAttachmentBytes));
}
BENCHMARK_CAPTURE(BM_Send, plain, "plain")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Send, starttls, "starttls")->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
