// The HTML view: the page's source as it was read, in the encoding its bytes or its declaration
// give; the events of a navigation; the laid-out document's size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/ui/HtmlView.h"

namespace {

TEST(HtmlViewTest, TheBytesOrTheDeclarationDecideTheEncoding) {
  ASSERT_EQ(GetAnsiCodePage(), 1252u);
  const struct {
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {std::string("\xFF\xFE<\0p\0>\0\xE9\0", 10), u"<p>\u00e9"},
      {std::string("\xFE\xFF\0<\0p\0>\0\xE9", 10), u"<p>\u00e9"},
      {"\xEF\xBB\xBF<p>\xC3\xA9", u"<p>\u00e9"},
      {"<meta charset=\"utf-8\"><p>\xC3\xA9", u"<meta charset=\"utf-8\"><p>\u00e9"},
      {"<META http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\xC6", 
       u"<META http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\u0416"},
      {"<meta charset=iso-8859-2>\xB1", u"<meta charset=iso-8859-2>\u0105"},
      {"<meta charset=\"no-such-set\">\xE9", u"<meta charset=\"no-such-set\">\u00e9"},
      {"<p>\xE9\x80", u"<p>\u00e9\u20ac"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeHtmlBytes(c.bytes), CString(c.text.c_str())) << c.bytes;
}

class CRecordingView : public CHtmlView {
public:
  std::vector<std::string> events;

protected:
  void OnNavigateComplete2(const CString&) override { events.push_back("complete"); }
  void OnNavigateError(const CString&, int) override { events.push_back("error"); }
  void OnDocumentComplete(const CString&) override { events.push_back("document"); }
};

TEST(HtmlViewTest, ANavigationTellsItsOutcome) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("zt-htmlview-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path page = folder / "page.html";
  if (std::FILE* file = std::fopen(page.c_str(), "wb")) {
    std::fputs("<html><body><p>One line</p><p>and another, a little longer</p></body></html>", file);
    std::fclose(file);
  }
  CRecordingView view;
  ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 300, 200), nullptr, 1));
  view.Navigate2(FromUtf8(page.string()));
  EXPECT_EQ(view.events, (std::vector<std::string>{"complete", "document"}));
  CString text;
  ASSERT_TRUE(view.GetDocumentText(text));
  EXPECT_NE(text.Find(u"a little longer"), -1);
  const CSize size = view.GetDocumentSize();
  EXPECT_GT(size.cx, 0);
  EXPECT_GT(size.cy, 0);
  view.SetDocumentText(u"<p>One line</p>");
  EXPECT_LT(view.GetDocumentSize().cy, size.cy) << "the written text's size";
  CString source;
  ASSERT_TRUE(view.GetDocumentText(source));
  EXPECT_EQ(source, text) << "the source stays the page as read";

  view.events.clear();
  view.Navigate2(FromUtf8((folder / "gone.html").string()));
  EXPECT_EQ(view.events, std::vector<std::string>{"error"});
  EXPECT_FALSE(view.IsBusy());
  std::filesystem::remove_all(folder);
}

}  // namespace
