#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ProgressWindowWatch.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "XmlFixture.h"

namespace {

using XmlSourceTest = XmlFixture;

TEST_F(XmlSourceTest, NestedPersonsBecomeSubordinateBoxesInDocumentOrder) {
  const std::string contact =
      "<PersonContact><Phone type=\"work\">111</Phone><Phone>222</Phone>"
      "<ElectronicAddress>ann@example.com</ElectronicAddress><ElectronicAddress>x@y</ElectronicAddress></PersonContact>";
  const std::string text = Company(
      Person("Ann", Person("Bob", Person("Cy", "")) + Person("Dee", ""), contact, " title=\"Chief\" id=\"1\"") +
      Person("Eve", ""));
  ASSERT_TRUE(Import(text));
  EXPECT_EQ(Tree(Top()), "Ann(Bob(Cy),Dee),Eve");
  const XPtr<XChPosition> ann = FirstBox();
  EXPECT_EQ(Value(ann.get(), 2), "Chief");
  EXPECT_EQ(Value(ann.get(), 3), "1");
  EXPECT_EQ(Value(ann.get(), 4), "111") << "only the first phone counts";
  EXPECT_EQ(Value(ann.get(), 5), "ann@example.com");
  const struct {
    LONG id;
    const char* name;
    EFieldSchema schema;
  } fields[] = {{1, "Name", efsName}, {2, "Title", efsTitle}, {3, "ID", efsNumber}, {4, "Phone", efsPhone},
                {5, "E-mail", efsEMail}};
  for (const auto& field : fields) {
    SCOPED_TRACE(field.name);
    XPtr<XChFieldDef> def;
    ASSERT_TRUE(project->GetFieldDef(field.id, &def));
    EXPECT_EQ(FieldName(field.id), field.name);
    EXPECT_EQ(def->GetSchema(), field.schema);
    EXPECT_EQ(def->GetKind(), efoPerson);
    CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
    def->GetFieldDefStyle(style);
    EXPECT_EQ(style.flags & CFieldDefStyle::F_HYPERLINKED, field.id == 5 ? CFieldDefStyle::F_HYPERLINKED : 0u);
  }
  EXPECT_EQ(manager->GetParamLong(1013, -1), 1);
  EXPECT_EQ(manager->GetParamLong(1014, -1), 0);
  EXPECT_TRUE(manager->GetParamBool(1167, -1));
}

TEST_F(XmlSourceTest, ThePlacesAfterTheSeparatorWithoutTrailingZerosSetTheIdDecimals) {
  const struct {
    std::vector<std::string> ids;
    int decimals;
  } cases[] = {
      {{"1", "2.5", "3,250"}, 2},
      {{"7"}, 0},
      {{"4.000", "5."}, 0},
      {{"a.b.c1"}, 4},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.ids.front());
    Fresh();
    std::string persons;
    for (const std::string& id : each.ids) persons += Person("P" + id, "", "<PersonContact/>", " id=\"" + id + "\"");
    ASSERT_TRUE(Import(Company(persons)));
    EXPECT_EQ(Decimals(), each.decimals);
  }
}

TEST_F(XmlSourceTest, APersonWithoutItsContactIsSkippedWithItsSubordinates) {
  const std::string text = Company(Person("Ann", Person("Bob", Person("Cy", "")), "") + Person("Dee", ""));
  ASSERT_TRUE(Import(text));
  EXPECT_EQ(Tree(Top()), "Dee");
  EXPECT_TRUE(HasMessage("Exception in CXmlSource::BuildRecords: Unable to get \"PersonContact\" sub node of XML "
                         "element \"Person\"."));
}

TEST_F(XmlSourceTest, APersonWithoutPhoneOrMailGetsEmptyValues) {
  ASSERT_TRUE(Import(Company("<Person><PersonName/><PersonContact/></Person>")));
  const XPtr<XChPosition> box = FirstBox();
  ASSERT_TRUE(box);
  // The ID is a number field, whose empty value reads 0.
  for (LONG field : {1, 2, 4, 5}) EXPECT_EQ(Value(box.get(), field), "") << field;
}

TEST_F(XmlSourceTest, TheImportLimitCountsBoxesAndTheImportSucceeds) {
  std::string five;
  for (int i = 1; i <= 5; ++i) five += Person("S" + std::to_string(i), "");
  manager->SetImportLimit(3);
  ASSERT_TRUE(Import(Company(Person("Boss", five) + Person("Other", ""))));
  EXPECT_EQ(Tree(Top()), "Boss(S1,S2)");
}

TEST_F(XmlSourceTest, PersonsAreCountedUnderAProgressWindowThatCancelStops) {
  std::string twelve;
  for (int i = 1; i <= 12; ++i) twelve += Person("P" + std::to_string(i), "");
  struct Case {
    bool cancel;
    bool imported;
    std::string tree;
  };
  for (const Case& c : {Case{false, true, "P1,P2,P3,P4,P5,P6,P7,P8,P9,P10,P11,P12"}, Case{true, false, "P1,P2,P3,P4"}}) {
    SCOPED_TRACE(c.cancel);
    Fresh();
    manager->SetNeedProgress(true);
    const CProgressWindowWatch watch(c.cancel);
    EXPECT_EQ(Import(Company(twelve)), c.imported);
    EXPECT_TRUE(watch.seen);
    EXPECT_FALSE(watch.barShown) << "the persons are counted, not measured";
    EXPECT_EQ(manager->IsCanceled(), c.cancel);
    EXPECT_EQ(Tree(Top()), c.tree) << "the boxes built before the fifth person stay";
    EXPECT_EQ(ShownProgressWindow(), nullptr);
  }
}

TEST_F(XmlSourceTest, UnusableFilesFailWithTheReasonAndLeaveTheProjectAlone) {
  std::string deep = Company("");
  for (int i = 0; i < 100000; ++i) deep.insert(deep.size() - std::string(kClose).size(), "<Person>");
  const struct {
    const char* label;
    std::string text;
    const char* reason;
  } cases[] = {
      {"not well formed", Company("<Person>"), "line 2:"},
      {"not the dialect", std::string(kHead) + "<Company><Person/></Company>", "No matching global declaration"},
      {"unknown element", Company("<Person><Boss/></Person>"), "Boss"},
      {"nested too deep", deep, "line 2:"},
      {"empty file", "", "Unable to load XML document"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.label);
    Fresh();
    EXPECT_FALSE(Import(each.text));
    EXPECT_TRUE(HasMessage("Unable to load XML document: \"file:///")) << testing::PrintToString(Messages());
    EXPECT_TRUE(HasMessage(each.reason)) << testing::PrintToString(Messages());
    EXPECT_EQ(FieldCount(), 0) << "the project is untouched";
  }
}

TEST_F(XmlSourceTest, AMissingOrUnnamedSourceIsReported) {
  CXmlSource source(manager.get());
  EXPECT_FALSE(source.OpenSourceFile(u""));
  EXPECT_TRUE(HasMessage("Cannot open unnamed source file."));
  EXPECT_FALSE(source.OpenSourceFile(FromUtf8((folder / "missing.xml").string())));
  EXPECT_TRUE(HasMessage("missing.xml\".\n"));
  EXPECT_FALSE(source.BuildRecords()) << "nothing was loaded";
}

// A local file and a listening port that an external entity names; neither is read.
TEST_F(XmlSourceTest, ExternalEntitiesAreNeverFetched) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string port = std::to_string(ntohs(address.sin_port));
  const std::string secret = Write("secret.txt", "TOPSECRET").string();
  const std::string text = std::string(kHead) + "<!DOCTYPE Company [<!ENTITY local SYSTEM \"file://" + secret +
                           "\"><!ENTITY remote SYSTEM \"http://127.0.0.1:" + port + "/x\">]>" + kOpen +
                           Person("&local;&remote;", "") + kClose;
  Import(text);
  for (const std::string& message : Messages()) EXPECT_EQ(message.find("TOPSECRET"), std::string::npos);
  if (const XPtr<XChPosition> box = FirstBox()) EXPECT_EQ(Value(box.get(), 1).find("TOPSECRET"), std::string::npos);
  pollfd waiting{listener, POLLIN, 0};
  EXPECT_EQ(poll(&waiting, 1, 0), 0) << "no connection was made";
  close(listener);
}

}  // namespace
