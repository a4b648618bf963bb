// The mail-data record as the hand-over writes it and the mail sender reads it.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "MailData.h"
#include "MailRunFixture.h"
#include "platform/ByteIO.h"

using namespace mailsender;
using mailhandover::MailDataRecord;
using mailhandover::SMailData;

namespace {

bool Read(const std::string& record, CMailData& mail) {
  return ReadMailData(reinterpret_cast<const uint8_t*>(record.data()), record.size(), mail);
}

std::string WithLong(std::string record, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) record[at + size_t(i)] = char(uint32_t(value) >> (8 * i));
  return record;
}

}  // namespace

TEST(MailDataTest, RecordSizesFollowTheirTexts) {
  SMailData empty;
  EXPECT_EQ(MailDataRecord(empty).size(), 41u);
  SMailData one;
  one.to = {CString(u"a@b")};
  EXPECT_EQ(MailDataRecord(one).size(), 51u);

  // The short form without an address writes one empty To entry.
  const SMailData shortForm =
      mailhandover::OneRecipientMail(nullptr, u"s", nullptr, u"/tmp/a.pdf", nullptr, nullptr, 2, true, nullptr);
  CMailData read;
  ASSERT_TRUE(Read(MailDataRecord(shortForm), read));
  EXPECT_EQ(read.to, std::vector<CString>{CString()});
  EXPECT_EQ(read.files, std::vector<CString>{CString(u"/tmp/a.pdf")});
  EXPECT_TRUE(read.names.empty());
  EXPECT_EQ(read.method, 2);
  EXPECT_TRUE(read.quiet);

  SMailData full;
  full.to = {CString(u"a@b"), CString(u"c@d")};
  full.cc = {CString(u"e@f")};
  full.bcc = {CString(u"g@h")};
  full.files = {CString(u"/x/1.pdf"), CString(u"/x/2.pdf")};
  full.names = {CString(u"one.pdf")};  // shorter than the files, as callers may give it
  full.subject = u"Über";
  full.body = u"body";
  full.transport = 1;
  full.smtpSettings = u"settings";
  ASSERT_TRUE(Read(MailDataRecord(full), read));
  EXPECT_EQ(read.to, full.to);
  EXPECT_EQ(read.cc, full.cc);
  EXPECT_EQ(read.bcc, full.bcc);
  EXPECT_EQ(read.files, full.files);
  EXPECT_EQ(read.names, full.names);
  EXPECT_EQ(read.subject, full.subject);
  EXPECT_EQ(read.settings, full.smtpSettings);
  EXPECT_FALSE(read.quiet);
}

TEST(MailDataTest, DamagedRecordsAreRefusedWithoutReadingPastTheirEnd) {
  SMailData mail;
  mail.to = {CString(u"ann@example.org")};
  mail.subject = u"subject";
  mail.smtpSettings = u"abc";
  const std::string record = MailDataRecord(mail);
  CMailData read;
  for (size_t length = 0; length < record.size(); ++length)
    EXPECT_FALSE(Read(record.substr(0, length), read)) << length;
  // A negative count in the first list, a negative length in the last text, a count beyond the
  // record.
  EXPECT_FALSE(Read(WithLong(record, 0, -1), read));
  EXPECT_FALSE(Read(WithLong(record, record.size() - 10, -1), read));
  EXPECT_FALSE(Read(WithLong(record, 0, 0x7FFFFFFF), read));
}

class MailSenderProgramTest : public CMailRunTest {};

TEST_F(MailSenderProgramTest, ExitCodeTellsWhatBecameOfTheRecord) {
  SMailData other;
  other.transport = 2;
  const std::string record = MailDataRecord(other);
  const std::pair<std::string, int> cases[] = {
      {record, kNotSent},  // another transport sends nothing
      {std::string(), kNoRecord},
      {record.substr(0, record.size() - 1), kNoRecord},
      {WithLong(record, 0, -5), kNoRecord},
  };
  for (const auto& [input, code] : cases) EXPECT_EQ(Run(input), code) << input.size();
}

namespace {

void NoteSignal(int) {}

}  // namespace

// A signal whose handler does not restart system calls arrives while the reader waits for the
// rest of the record: the read goes on, and the whole record is read and decodes.
TEST(MailDataTest, ARecordReadsWholeWhenASignalInterruptsTheRead) {
  SMailData sent;
  sent.to = {CString(u"Ann Example <ann@example.org>")};
  sent.subject = u"Chart";
  sent.body = std::u16string(40000, u'x').c_str();
  const std::string record = MailDataRecord(sent);
  struct sigaction action {}, previous {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::string read;
  bool whole = false;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    whole = ReadMailRecord(ends[0], read);
    done = true;
  });
  const size_t half = record.size() / 2;
  ASSERT_EQ(write(ends[1], record.data(), half), ssize_t(half));
  // The reader takes the first half and waits in the read for the rest.
  for (int i = 0; i < 5 && !done; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    pthread_kill(reader.native_handle(), SIGUSR1);
  }
  ASSERT_EQ(write(ends[1], record.data() + half, record.size() - half), ssize_t(record.size() - half));
  close(ends[1]);
  reader.join();
  close(ends[0]);
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_TRUE(whole);
  ASSERT_EQ(read, record);
  CMailData mail;
  ASSERT_TRUE(Read(read, mail));
  EXPECT_EQ(mail.subject, CString(u"Chart"));
  EXPECT_EQ(mail.body.GetLength(), 40000);
}
