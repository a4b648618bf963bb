// Message boxes: a script answers them in tests; a batch run answers the default button and writes
// the text to stderr.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"

namespace {

TEST(MessageBox, AScriptAnswersAndSeesTheBox) {
  std::vector<MessageBoxRequest> seen;
  CMessageBoxScript script([&](const MessageBoxRequest& request) {
    seen.push_back(request);
    return IDNO;
  });
  EXPECT_EQ(AfxMessageBox(u"Save the chart?", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, u"Save the chart?");
  EXPECT_EQ(seen[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
}

TEST(MessageBox, ABoxWithoutItsOwnCaptionIsCaptionedWithTheApplicationsName) {
  CWinApp app(u"Zentara 7");
  std::vector<CString> captions;
  CMessageBoxScript script([&](const MessageBoxRequest& request) {
    captions.push_back(request.caption);
    return IDOK;
  });
  AfxMessageBox(u"Save changes?", MB_OK);
  AfxShowMessageBox(nullptr, u"Disk full", u"Publisher", MB_OK);
  EXPECT_EQ(captions, (std::vector<CString>{u"Zentara 7", u"Publisher"}));
}

TEST(MessageBox, ABatchRunAnswersTheDefaultButtonAndWritesTheText) {
  struct Case {
    UINT type;
    int answer;
  };
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNOCANCEL, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_YESNO | MB_DEFBUTTON3, IDYES},  // no third button: the first
      {MB_RETRYCANCEL | MB_ICONEXCLAMATION, IDRETRY},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    const int answer = AfxAnswerInBatch({CString(u"Disk full"), CString(u"Zentara"), c.type});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Zentara: Disk full\n");
    EXPECT_EQ(answer, c.answer) << c.type;
  }
}

}  // namespace
