// The project's first directory and profile, and its switches, as markup parameters.
#include <gtest/gtest.h>

#include "MarkupFixture.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CTextStyle.h"
#include "platform/FixedText.h"
#include "values/MarkupA85.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

namespace {

using namespace markupfixture;
using CTextProp = XPropAuto<CPropT<CTextStyle, XP_TEXT>>;

template <class T>
std::vector<XPtr<T>> all(XIterator* items) {
  std::vector<XPtr<T>> out;
  for (XPtr<vlx::XObj> item; items && items->GetNext(&item) && item;) out.emplace_back(item.get());
  return out;
}

std::vector<XPtr<XChIndexItem>> directoryItems(XProject* project) {
  XPtr<XIterator> directories, items;
  project->EnumIndexes(&directories);
  auto found = all<XChIndex>(directories.get());
  if (found.empty()) return {};
  found.front()->EnumItems(&items);
  return all<XChIndexItem>(items.get());
}

std::vector<XPtr<XChProfileItem>> profileItems(XProject* project) {
  XPtr<XIterator> profiles, items;
  project->EnumProfiles(&profiles);
  auto found = all<XChProfile>(profiles.get());
  if (found.empty()) return {};
  found.front()->EnumProfileItems(&items);
  return all<XChProfileItem>(items.get());
}

std::u16string nameOf(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named && named->HasName() ? named->GetName().str() : u"";
}

class MarkupParameters : public ::testing::Test {
protected:
  MarkupParameters() {
    XPtr<XChIndex> directory;
    project->CreateIndex(&directory);
    XPtr<XChIndexItem> name, title;
    directory->AddItem(&name, 0, nullptr);
    directory->AddItem(&title, 1, nullptr);
    CTextProp font(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_COLOR);
    font.SetFaceName(u"Courier New");
    font.font.lfHeight = -14;
    font.color = 0x123456;
    project->ExecuteCommand(XCommand(&font, name.get()));
    XPtr<XChProfile> profile;
    project->CreateProfile(&profile);
    XPtr<XChProfileItem> item;
    profile->CreateProfileItem(&item, 1, nullptr);
    project->ExecuteCommand(XCommand(u"C:\\temp dir", item.get()));
  }
  std::string Saved() {
    int saved = -1;
    std::string document = SaveMarkup(project.get(), saved);
    EXPECT_EQ(saved, 0);
    return document;
  }
  XPtr<XProject> Opened(const std::string& document) {
    XPtr<XProject> opened;
    EXPECT_EQ(OpenMarkup(document, &host, &opened), 0);
    return opened;
  }

  // New charts take their title's font from the rich-text service.
  CRichTextHost host;
  XPtr<XProject> project = SampleProject(&host);
};

TEST_F(MarkupParameters, DirectoryAndProfileTravel) {
  const std::string document = Saved();
  for (const char* id : {"1081", "1071", "1082", "1072"}) EXPECT_NE(document.find(std::string("paramID=\"") + id + "\""), std::string::npos) << id;
  XPtr<XProject> opened = Opened(document);
  const auto items = directoryItems(opened.get());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->GetId(), 0);
  EXPECT_EQ(items[1]->GetId(), 1);
  CTextProp font(0x3FF);
  GetObjectProp(items[0].get(), &font);
  EXPECT_EQ(font.font.lfHeight, -14);
  EXPECT_EQ(std::u16string(FixedTextView(font.font.lfFaceName)), u"Courier New");
  EXPECT_EQ(font.color, 0x123456u);
  const auto profile = profileItems(opened.get());
  ASSERT_EQ(profile.size(), 1u);
  EXPECT_EQ(profile[0]->GetId(), 1);
  // A backslash in a profile item's name saves and reads back.
  EXPECT_EQ(nameOf(profile[0].get()), u"C:\\temp dir");
  int again = -1;
  EXPECT_EQ(SaveMarkup(opened.get(), again), document);
}

TEST_F(MarkupParameters, AShortFontBlockIsIgnored) {
  std::string document = Saved();
  const size_t at = document.find("paramID=\"1081\"");
  ASSERT_NE(at, std::string::npos);
  const size_t open = document.find("<![CDATA[", at) + 9, close = document.find("]]>", open);
  const std::string shortBlock = ZT4::EncodeA85Block(std::string(32, '\x7F').data(), 32);
  document.replace(open, close - open, shortBlock);
  XPtr<XProject> opened = Opened(document);
  const auto items = directoryItems(opened.get());
  ASSERT_EQ(items.size(), 2u);
  CTextProp font(0x3FF);
  GetObjectProp(items[0].get(), &font);
  EXPECT_NE(font.font.lfHeight, -0x7F7F7F7F);
  EXPECT_NE(std::u16string(FixedTextView(font.font.lfFaceName)), u"Courier New");
}

TEST_F(MarkupParameters, Switches) {
  struct Case {
    const char* parameter;
    LONG expected;
  } cases[] = {{"", 1}, {"<ztml:parameter paramID=\"1055\">0</ztml:parameter>", 0}, {"<ztml:parameter paramID=\"1055\">00</ztml:parameter>", 1}};
  for (const Case& c : cases) {
    std::string document = Saved();
    const size_t at = document.find("</ztml:parameters>");
    document.insert(at, c.parameter);
    XPtr<XProject> opened = Opened(document);
    XVariant value;
    ASSERT_TRUE(opened->GetParameterValue(1055, -1, value)) << c.parameter;
    EXPECT_EQ(value.GetLong(), c.expected) << c.parameter;
  }
}

}  // namespace
