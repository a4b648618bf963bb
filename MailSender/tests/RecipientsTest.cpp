// Recipient entries as the user typed them, read the same way by both routes.
#include <gtest/gtest.h>

#include "Recipients.h"

using namespace mailsender;

TEST(RecipientsTest, EntriesGiveTheirBareAddressOrNone) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"Ann Example <ann@example.org>", u"ann@example.org"},
      {u"mailto:ann@example.org", u"ann@example.org"},
      {u"ann@example.org>", u"ann@example.org"},
      {u"  ann@example.org  ", u"ann@example.org"},
      {u"\"Example, Ann\" < ann@example.org >", u"ann@example.org"},
      // No address: refused rather than sent as given.
      {u"", nullptr},
      {u"Ann Example", nullptr},
      {u"ann @example.org", nullptr},
      {u"ann@example.org\r\nRCPT TO:<eve@example.org>", nullptr},
      {u"-oQ@example.org", nullptr},
      {u"@example.org", nullptr},
      {u"ann@", nullptr},
      {u"änn@example.org", nullptr},
      {u"> ann@example.org <", nullptr},
  };
  for (const auto& [entry, expected] : cases) {
    CString address;
    EXPECT_EQ(BareAddress(CString(entry), address), expected != nullptr) << ToUtf8(entry);
    if (expected) EXPECT_EQ(address, CString(expected)) << ToUtf8(entry);
  }
  EXPECT_EQ(DisplayName(CString(u"\"Example, Ann\" <ann@example.org>")), CString(u"Example, Ann"));
  EXPECT_EQ(DisplayName(CString(u"ann@example.org")), CString());
}
