// The find history: newest first without duplicates, at most 21 entries, and the text each
// entry is listed by.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ZTViewCtrl/FindCriteria.h"
#include "platform/ArchiveData.h"

namespace {

CFindAction* MakeAction(std::initializer_list<COneCriteria> criteria, std::initializer_list<int> links, bool matchCase = false) {
  auto* action = new CFindAction();
  auto link = links.begin();
  for (const COneCriteria& criterion : criteria) action->AddNextCriteria(new COneCriteria(criterion), *link++);
  action->setParams(matchCase, false, false);
  return action;
}

CFindAction* TextRequest(const WCHAR* text) { return MakeAction({COneCriteria(u"Any Field", ecContains, text, -1)}, {eaoNone}); }

TEST(FindCriteriaTest, TheHistoryKeepsTheNewestRequestsOnceEach) {
  CFindContainer history;
  history.AddNewFindAction(TextRequest(u"a"));
  history.AddNewFindAction(TextRequest(u"b"));
  history.AddNewFindAction(TextRequest(u"a"));
  ASSERT_EQ(history.GetFindCount(), 2);
  CString text;
  CFindContainer::MakeComboString(history.GetAt(0), text);
  EXPECT_EQ(text, CString(u"a"));
  // Another switch is another request.
  CFindAction* cased = TextRequest(u"a");
  cased->setParams(true, false, false);
  history.AddNewFindAction(cased);
  EXPECT_EQ(history.GetFindCount(), 3);
  for (int i = 0; i < 25; ++i) history.AddNewFindAction(TextRequest(CString(u"r") + CString(std::u16string_view(std::u16string(1, u'a' + i)))));
  ASSERT_EQ(history.GetFindCount(), 21);
  CFindContainer::MakeComboString(history.GetAt(0), text);
  EXPECT_EQ(text, CString(u"ry"));
  CFindContainer::MakeComboString(history.GetAt(20), text);
  EXPECT_EQ(text, CString(u"re"));
}

TEST(FindCriteriaTest, ARequestIsListedByItsContentsOrByEachPartInBrackets) {
  struct Case {
    const char* what;
    CFindAction* action;
    const WCHAR* text;
  } const cases[] = {
      {"any field contains", TextRequest(u"Sales"), u"Sales"},
      {"a field", MakeAction({COneCriteria(u"Title", ecContains, u"Sales", 0x601)}, {eaoNone}), u"<Title><contains><Sales>"},
      {"no contents and links",
       MakeAction({COneCriteria(u"Title", ecEmpty, u"x", 0x601), COneCriteria(u"Any Field", ecGreater, u"5", -1),
               COneCriteria(u"Photo", ecHidden, u"", 0xC05)},
              {eaoAnd, eaoOr, eaoNone}),
       u"<Title><is empty><and><Any Field><greater than><5><or><Photo><is hidden>"},
      {"nothing", new CFindAction(), u""},
  };
  for (const Case& test : cases) {
    CString text(u"old");
    CFindContainer::MakeComboString(test.action, text);
    EXPECT_EQ(text, CString(test.text)) << test.what;
    delete test.action;
  }
}

// The archive's bytes in memory.
class CBytesFile : public CFile {
public:
  explicit CBytesFile(std::string bytes = {}) : bytes(std::move(bytes)) {}
  UINT Read(void* data, UINT count) override {
    const size_t taken = std::min<size_t>(count, bytes.size() - m_at);
    std::memcpy(data, bytes.data() + m_at, taken);
    m_at += taken;
    return UINT(taken);
  }
  void Write(const void* data, UINT count) override { bytes.append(static_cast<const char*>(data), count); }
  void Flush() override {}
  std::string bytes;

private:
  size_t m_at = 0;
};

TEST(FindCriteriaTest, AStoredHistoryReadsBackEqualAndATruncatedOneSaysSo) {
  CFindContainer history;
  CFindAction* advanced = MakeAction({COneCriteria(u"Title", ecContains, u"Sales", 0x601),
                                      COneCriteria(u"Count", ecGreater, u"1,5", 0x904)},
                                     {eaoOr, eaoNone}, true);
  advanced->setParams(true, true, false);
  history.AddNewFindAction(advanced);
  history.AddNewFindAction(TextRequest(std::u16string(300, u'x').c_str()));
  CBytesFile stored;
  CArchive storing(&stored, CArchive::store);
  history.Serialize(storing);

  CBytesFile loaded(stored.bytes);
  CArchive loading(&loaded, CArchive::load);
  CFindContainer reread;
  reread.Serialize(loading);
  ASSERT_EQ(reread.GetFindCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(reread.GetAt(i)->IsEqual(*history.GetAt(i))) << i;

  CBytesFile truncated(stored.bytes.substr(0, stored.bytes.size() - 3));
  CArchive cut(&truncated, CArchive::load);
  CFindContainer partial;
  try {
    partial.Serialize(cut);
    ADD_FAILURE() << "a truncated history read as whole";
  } catch (const CArchiveException& failure) {
    EXPECT_EQ(failure.m_cause, CArchiveException::endOfFile);
  }
  EXPECT_EQ(partial.GetFindCount(), 1);
}

}  // namespace
