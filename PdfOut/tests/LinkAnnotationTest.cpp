// Link annotations: the action each kind of address gets, and links read back from a published
// document.
#include <gtest/gtest.h>

#include <string>

#include "pdf/PdfLink.h"
#include "platform/CString.h"

namespace {

TEST(LinkActionTest, AddressesGetTheActionOfTheirKind) {
  const struct {
    std::u16string address;
    std::string action;
  } cases[] = {
      {u"http://example.com/a b", "/S /URI /URI (http://example.com/a%20b)"},
      {u"HTTPS://example.com/caf\u00e9/\u4e2d", "/S /URI /URI (HTTPS://example.com/caf%C3%A9/%E4%B8%AD)"},
      {u"https://example.com/\U0001F600", "/S /URI /URI (https://example.com/%F0%9F%98%80)"},
      {u"ftp://files.example.com/x(1)", "/S /URI /URI (ftp://files.example.com/x\\(1\\))"},
      {u"mailto:ann@example.com", "/S /URI /URI (mailto:ann@example.com)"},
      {u"ann.lee@example.com", "/S /URI /URI (mailto:ann.lee@example.com)"},
      {u"C:\\Charts\\Sales (EU).pdf", "/S /Launch /F (C:\\\\Charts\\\\Sales \\(EU\\).pdf)"},
      {u"/srv/charts/plan.pdf", "/S /Launch /F (/srv/charts/plan.pdf)"},
      {u"\\\\server\\share\\plan.pdf", "/S /Launch /F (\\\\\\\\server\\\\share\\\\plan.pdf)"},
      // Nothing that is not plainly a web or mail address or an absolute file opens.
      {u"javascript:alert(1)", ""},
      {u"JavaScript:alert(1)", ""},
      {u"@example.com", ""},
      {u"ann@", ""},
      {u"a@b@c", ""},
      {u"charts/plan.pdf", ""},
      {u"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CPdfHLink::AddressAction(c.address), c.action) << ToUtf8(c.address);
}

}  // namespace
