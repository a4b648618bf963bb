// What the FTP client reads from a server: replies, passive-mode ports and folder listings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ZtUpload/CSslFtp.h"
#include "ZtUpload/FtpListing.h"
#include "ZtUpload/FtpReplies.h"
#include "ZtUpload/FtpUrl.h"

namespace {

TEST(FtpReplyTest, RepliesAreTakenAsTheirLinesFrameThem) {
  struct Case {
    const char* name;
    std::string received;
    bool atEnd;
    EFtpReplyParse result;
    int code;
    std::string rest;
  };
  const Case cases[] = {
      {"one line", "200 Ok.\r\n331 Next\r\n", false, EFtpReplyParse::Complete, 200, "331 Next\r\n"},
      {"multi-line", "220-Welcome\r\n 220 inside\r\n220-more\r\n220 Ready.\r\nX", false, EFtpReplyParse::Complete, 220, "X"},
      {"multi-line not finished", "220-Welcome\r\n220-more\r\n", false, EFtpReplyParse::Incomplete, 0, ""},
      {"line not finished", "226 Transfer", false, EFtpReplyParse::Incomplete, 0, ""},
      {"last line without CR LF at the end", "226 Transfer complete.", true, EFtpReplyParse::Complete, 226, ""},
      {"bare LF", "150 Opening\n226 Done\n", false, EFtpReplyParse::Complete, 150, "226 Done\n"},
      {"no code", "Hello\r\n", false, EFtpReplyParse::Malformed, 0, ""},
      {"multi-line cut off", "220-Welcome\r\n", true, EFtpReplyParse::Malformed, 0, ""},
      {"too long", "220-" + std::string(kMaxFtpReply, 'x'), false, EFtpReplyParse::Malformed, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string received = c.received;
    CFtpReply reply;
    EXPECT_EQ(TakeFtpReply(received, c.atEnd, reply), c.result);
    if (c.result == EFtpReplyParse::Complete) {
      EXPECT_EQ(reply.code, c.code);
      EXPECT_EQ(received, c.rest);
      EXPECT_EQ(reply.text + received, c.received);
    }
  }
}

TEST(FtpReplyTest, ClassesOfReplies) {
  int code = 0;
  EXPECT_EQ(CSslFtp::RetValueAnalize("150 Opening", -1, &code), CSslFtp::eNoReply);
  EXPECT_EQ(code, 150);
  EXPECT_EQ(CSslFtp::RetValueAnalize("226 Done", -1, nullptr), CSslFtp::ePositive);
  EXPECT_EQ(CSslFtp::RetValueAnalize("421 Closing", -1, nullptr), CSslFtp::eIntermediate);
  EXPECT_EQ(CSslFtp::RetValueAnalize("530 Not logged in", -1, nullptr), CSslFtp::eNegative);
  EXPECT_EQ(CSslFtp::RetValueAnalize("350 Ready for more", 4, nullptr), CSslFtp::eIntermediate);
  EXPECT_EQ(CSslFtp::RetValueAnalize("200", -1, nullptr), CSslFtp::eNoReply);
  EXPECT_EQ(CSslFtp::RetValueAnalize("2x0 odd", -1, nullptr), CSslFtp::eNoReply);
}

TEST(FtpReplyTest, PassivePortIsRangeChecked) {
  EXPECT_EQ(CSslFtp::PassivePort("227 Entering Passive Mode (192,168,1,10,19,137)."), 5001u);
  EXPECT_EQ(CSslFtp::PassivePort("227 (127,0,0,1,255,255)"), 65535u);
  for (const char* bad : {"227 (192,168,1,10,256,1)", "227 (192,168,1,10,19)", "227 (1,2,3,4,5,6,7)",
                          "227 192,168,1,10,19,137", "227 (192,168,1,10,0,0)", "227 (1,2,3,4,5,-6)",
                          "227 (1,2,3,4,5,99999999999)"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(CSslFtp::PassivePort(bad), 0u);
  }
}

TEST(FtpListingTest, EntriesComeLineByLineInListingOrder) {
  const std::string listing =
      "total 12\r\n"
      "drwxr-xr-x 2 user group 4096 Mar 10 12:34 spring\r\n"
      "-rw-r--r-- 1 user group 10 Jan 10 2024 index.htm\r\n"
      "drwxr-xr-x 2 Mar Jan 4096 Jan 10 12:34 reports\r\n"
      "drwxr-xr-x   3 user   group      4096 Feb  1 09:00 two  words\r\n"
      "\r\n"
      "drwxr-xr-x 2 user group 4096 Dec 31 23:59 last";
  const std::vector<CFtpListEntry> entries = ParseFtpListing(listing);
  std::vector<std::string> names;
  std::vector<bool> folders;
  for (const CFtpListEntry& entry : entries) {
    names.push_back(entry.name);
    folders.push_back(entry.isFolder);
  }
  EXPECT_THAT(names, ::testing::ElementsAre("spring", "index.htm", "reports", "two  words", "last"));
  EXPECT_THAT(folders, ::testing::ElementsAre(true, false, true, true, true));
}

TEST(FtpListingTest, LinesWithoutADateYieldNothing) {
  EXPECT_TRUE(ParseFtpListing("drwxr-xr-x 2 user group 4096 Jan 10\r\nd\r\nModify=2024; name\r\n").empty());
}

TEST(FtpUrlTest, UserAndPasswordArePercentDecoded) {
  struct Case {
    const char16_t *address, *user, *password, *server;
  } const cases[] = {
      {u"ftp://ann%40x:p%3Aw%2F%25@host/a/", u"ann@x", u"p:w/%", u"host"},
      {u"ftp://ann:50%@host", u"ann", u"50%", u"host"},  // a "%" without two digits stays
      {u"ftp://J%C3%BCrgen:pw@host", u"J\u00fcrgen", u"pw", u"host"},
  };
  for (const Case& c : cases) {
    CFtpUrl url;
    ASSERT_TRUE(ParseFtpUrl(c.address, url)) << ToUtf8(c.address);
    EXPECT_EQ(url.user, CString(c.user)) << ToUtf8(c.address);
    EXPECT_EQ(url.password, CString(c.password)) << ToUtf8(c.address);
    EXPECT_EQ(url.server, CString(c.server)) << ToUtf8(c.address);
  }
  // What the encoder makes of a user that names another host leads to this one.
  CFtpUrl url;
  ASSERT_TRUE(ParseFtpUrl(u"ftp://" + EncodeFtpUserInfo(u"a@evil.org/") + u":x@host", url));
  EXPECT_EQ(url.user, CString(u"a@evil.org/"));
  EXPECT_EQ(url.server, CString(u"host"));
}

TEST(FtpStatusTest, StatusTexts) {
  CString text;
  EXPECT_TRUE(IFtpStatus::GetStringMessage(IFtpStatus::eLoggingIn, IFtpStatus::eFailed, &text));
  EXPECT_EQ(text, u"Connection failed.");
  EXPECT_TRUE(IFtpStatus::GetStringMessage(IFtpStatus::eUploading, IFtpStatus::eDone, &text));
  EXPECT_EQ(text, u"Push data complete.");
  EXPECT_TRUE(IFtpStatus::GetStringMessage(IFtpStatus::eUploading, IFtpStatus::eAborted, &text));
  EXPECT_EQ(text, u"File transfer failed.");
  EXPECT_FALSE(IFtpStatus::GetStringMessage(IFtpStatus::eChangingFolder, IFtpStatus::eDone, &text));
  EXPECT_FALSE(IFtpStatus::GetStringMessage(IFtpStatus::eUploading, IFtpStatus::eDone, nullptr));
}

}  // namespace
