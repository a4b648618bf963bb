// Chart and group mails over the sample chart with e-mail fields: the columns, the primary
// e-mail field, the recipient limit, the rows of a selector and the group in To.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "mail/MailFixture.h"
#include "PubKit/CChartMail.h"
#include "platform/ui/MessageBox.h"

using namespace MailAddress;

namespace {

std::string Text(const CString& text) { return std::string(text.str().begin(), text.str().end()); }

// What a mail hands the selection dialog.
struct CRecordingReceiver : IDataReciver {
  std::vector<std::string> columns, selectors;
  std::vector<XPtr<IMailSelector>> offered;
  std::map<std::pair<int, int>, std::string> cells;
  std::map<int, vlx::XObj*> rows;
  void RecalcLayout() override {}
  void AddColumn(int column, const CString& name) override {
    EXPECT_EQ(column, int(columns.size()));
    columns.push_back(Text(name));
  }
  void SetCell(int column, int row, const CString& text, vlx::XObj* object) override {
    cells[{column, row}] = Text(text);
    rows[row] = object;
  }
  void AddSelector(const CString& title, IMailSelector* selector) override {
    selectors.push_back(Text(title));
    offered.emplace_back(selector);
  }
};

std::vector<std::string> Titles(IMailAddress& mail, EAddAddr which) {
  AddrBitList parts;
  mail.getTitle(&parts, which);
  std::vector<std::string> titles;
  for (IAddrBit* part : parts) {
    CString title;
    part->GetAddressTitle(title);
    titles.push_back(Text(title));
    part->Release();
  }
  return titles;
}

struct ChartMailTest : MailFixture {};

}  // namespace

TEST_F(ChartMailTest, ColumnsFollowTheFieldsAndThePrimaryEmailFieldIsTheLastMarked) {
  CChartMail before(project.get(), chart.get());
  EXPECT_EQ(before.GetPrimaryEmailId(), -1);
  CRecordingReceiver nothing;
  EXPECT_TRUE(before.CSimpleMail::RefillData(&nothing));
  EXPECT_TRUE(nothing.columns.empty() && nothing.cells.empty());

  const LONG email = AddEmails();
  CChartMail mail(project.get(), chart.get());
  EXPECT_EQ(mail.GetPrimaryEmailId(), email);
  std::vector<int> ids;
  ASSERT_TRUE(mail.getColumnIds(&ids));
  std::vector<std::string> names;
  for (int id : ids) {
    CString name;
    EXPECT_TRUE(mail.getColumnNameById(id, &name) && mail.isColumnVisible(id));
    names.push_back(Text(name));
  }
  // The photo, a picture field, is no column.
  EXPECT_EQ(std::count(names.begin(), names.end(), "Photo"), 0);
  EXPECT_EQ(names.back(), "E-mail");
  for (size_t place = 0; place < ids.size(); ++place) EXPECT_EQ(mail.getColumnPlace(ids[place]), int(place));

  // Two swaps restore the order; a hidden column leaves the visible order.
  ASSERT_TRUE(mail.setColumnPlace(ids[0], 2));
  EXPECT_EQ(std::make_pair(mail.getColumnPlace(ids[0]), mail.getColumnPlace(ids[2])), std::make_pair(2, 0));
  ASSERT_TRUE(mail.setColumnPlace(ids[2], 2));
  for (size_t place = 0; place < ids.size(); ++place) EXPECT_EQ(mail.getColumnPlace(ids[place]), int(place));
  EXPECT_FALSE(mail.setColumnPlace(ids[0], int(ids.size())));
  EXPECT_TRUE(mail.SetColumnVisible(ids[0], false));
  EXPECT_EQ(mail.getColumnPlace(ids[0]), -1);
  EXPECT_EQ(mail.getColumnPlace(ids[1]), 0);
  EXPECT_FALSE(mail.SetColumnVisible(-7, true));
}

TEST_F(ChartMailTest, TheRecipientLimitStopsTypedAddresses) {
  CChartMail mail(project.get(), nullptr);
  std::vector<CString> shown;
  CMessageBoxScript answer([&shown](const MessageBoxRequest& box) {
    shown.push_back(box.text);
    return IDOK;
  });
  const CString twelve(u"a1;a2;a3;a4;a5;a6;a7;a8;a9;a10;a11;a12");
  EXPECT_EQ(mail.addAddr(&twelve, eaTo), 12);
  EXPECT_EQ(mail.addAddr(&twelve, eaBcc), 12);
  const CString one(u"c1"), two(u"c2; c3"), broken(u"x@y\r\nBcc: z@w");
  EXPECT_EQ(mail.addAddr(&broken, eaCc), 0);  // a line break could reach the headers
  EXPECT_EQ(mail.addAddr(&two, eaCc), -1);
  EXPECT_EQ(mail.getAddrsCount(eaCc), 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], CString(u"The entered number of recipients is more than maximum recipient number."));
  EXPECT_EQ(mail.addAddr(&one, eaCc), 0);
  EXPECT_EQ(mail.getAddrsCount(EAddAddr(3)), -1);

  CString cc;
  ASSERT_TRUE(mail.getAddrs(&cc, eaCc));
  EXPECT_EQ(cc, CString(u"c2; "));
  // A copy owns clones: clearing the original leaves the copy's lists.
  CChartMail copy = mail;
  const CString nothing(u" ; ");
  EXPECT_FALSE(mail.setAddr(&nothing, eaTo));
  EXPECT_EQ(mail.getAddrsCount(eaTo), 0);
  EXPECT_EQ(copy.getAddrsCount(eaTo), 12);
}

TEST_F(ChartMailTest, SelectorsFillTheTableWithTheirPeople) {
  const LONG email = AddEmails();
  XPtr<XChExpGroup> group = SecondLevel();
  CChartMail mail(project.get(), group.get());
  CRecordingReceiver receiver;
  EXPECT_FALSE(mail.RefillData(&receiver));  // no selector yet
  ASSERT_TRUE(mail.RefillSelector(&receiver));
  ASSERT_GE(receiver.selectors.size(), 4u);
  EXPECT_EQ(receiver.selectors.front(), "All Records");
  EXPECT_NE(std::find(receiver.selectors.begin(), receiver.selectors.end(), "Second level"), receiver.selectors.end());
  EXPECT_EQ(receiver.selectors.back(), "Orphans");
  EXPECT_EQ(receiver.offered.back()->GetSelectorKind(), skChartOrphans);
  // The group the mail was made for is the current selector.
  ASSERT_TRUE(mail.GetCurSelected());
  EXPECT_EQ(mail.GetCurSelected()->GetSelectorKind(), skGroup);

  ASSERT_TRUE(mail.RefillData(&receiver));
  const int emailColumn = mail.getColumnPlace(email);
  ASSERT_EQ(receiver.columns.at(size_t(emailColumn)), "E-mail");
  EXPECT_EQ(receiver.rows.size(), 9u);
  std::vector<std::string> addresses;
  for (const auto& [row, object] : receiver.rows) {
    IAddrBit* part = nullptr;
    ASSERT_TRUE(mail.GetMailByData(&part, reinterpret_cast<unsigned long>(object)));
    EXPECT_EQ(part->GetAddrBitType(), abtPerson);
    CString address;
    part->GetAddressString(address);
    EXPECT_EQ(Text(address), receiver.cells.at({emailColumn, row}));
    addresses.push_back(Text(address));
    part->Release();
  }
  EXPECT_NE(std::find(addresses.begin(), addresses.end(), "olivia.grant@example.org"), addresses.end());

  // Over the boxes of the whole project the rows are boxes.
  CSimpleMail& plain = mail;
  CRecordingReceiver boxes;
  ASSERT_TRUE(plain.CSimpleMail::RefillData(&boxes));
  CString address;
  EXPECT_TRUE(plain.CSimpleMail::GetMailByData(&address, reinterpret_cast<unsigned long>(boxes.rows.at(0))));
  EXPECT_EQ(Text(address), "helen.carter@example.org");
}

TEST_F(ChartMailTest, AGroupMailSendsToTheGroupsMembers) {
  AddEmails();
  XPtr<XChExpGroup> group = SecondLevel();
  CGroupMail mail(project.get(), group.get(), nullptr);
  const CString typed(u"guest@example.org");
  mail.addAddr(&typed, eaTo);
  EXPECT_EQ(Titles(mail, eaTo), (std::vector<std::string>{"guest@example.org", "Second level"}));
  EXPECT_EQ(mail.getAddrsCount(eaTo), 10);
  CString to;
  ASSERT_TRUE(mail.getAddrs(&to, eaTo));
  EXPECT_EQ(to.Find(u"guest@example.org; "), 0);
  EXPECT_GT(to.Find(u"olivia.grant@example.org; "), 0);
  EXPECT_EQ(to.Right(2), CString(u"; "));

  // The group's part in the list keeps the group; without it the group goes.
  AddrBitList shown;
  mail.getTitle(&shown, eaTo);
  ASSERT_TRUE(mail.setAddr(&shown, eaTo));
  EXPECT_TRUE(mail.IsGroupAddressed());
  EXPECT_EQ(Titles(mail, eaTo), (std::vector<std::string>{"guest@example.org", "Second level"}));
  AddrBitList withoutGroup = {shown[0]};
  ASSERT_TRUE(mail.setAddr(&withoutGroup, eaTo));
  EXPECT_FALSE(mail.IsGroupAddressed());
  EXPECT_EQ(mail.getAddrsCount(eaTo), 1);
  // Every member's own part stands for the group again.
  AddrBitList members;
  CGroupMail(project.get(), group.get(), nullptr).getAddrs(&members, eaTo);
  ASSERT_TRUE(mail.setAddr(&members, eaTo));
  EXPECT_TRUE(mail.IsGroupAddressed());
  EXPECT_EQ(Titles(mail, eaTo), std::vector<std::string>{"Second level"});
  EXPECT_TRUE(Titles(mail, eaCc).empty());
  for (IAddrBit* part : shown) part->Release();
  for (IAddrBit* part : members) part->Release();
}
