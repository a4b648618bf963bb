// Data > Photo Manager on a project without a picture field: the question first, Yes making
// "Photo" in a "Define Fields" step before the sheet opens over it, No leaving the project alone.
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "DocumentFixture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace doctest {
namespace {

class PhotoManagerCommandTest : public DocumentTest {
protected:
  static void Press(QWidget* dialog, const char* text) {
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
      if (button->text() == text) return button->click();
    ADD_FAILURE() << "no button " << text;
  }
  static std::vector<std::u16string> Pictures(XProject* project) {
    std::vector<std::u16string> found;
    XPtr<XIterator> all;
    project->EnumFieldDefs(&all);
    for (XPtr<vlx::XObj> next; all && all->GetNext(&next);) {
      auto* field = dynamic_cast<XChFieldDef*>(next.get());
      auto* named = dynamic_cast<XObject*>(next.get());
      if (field && named && field->GetType() == eftPicture) found.push_back(named->GetName().str());
    }
    return found;
  }
};

TEST_F(PhotoManagerCommandTest, YesMakesAPhotoFieldInItsOwnStepAndOpensTheSheet) {
  const auto document = NewDocument();
  XProject* project = document->GetXProject();
  ASSERT_TRUE(Pictures(project).empty());
  const int steps = UndoCount(project);
  bool sheetShown = false;
  QTimer::singleShot(0, [&] {
    Press(QApplication::activeModalWidget(), "&Yes");
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      sheetShown = modal->windowTitle() == "Photo Manager";
      Press(modal, "Cancel");
    });
  });
  Run(*document, CZentaraDoc::ID_PHOTO_MANAGER);
  EXPECT_TRUE(sheetShown);
  EXPECT_EQ(Pictures(project), std::vector<std::u16string>{u"Photo"});
  EXPECT_EQ(UndoCount(project), steps + 1) << "the cancelled sheet adds no step";
  EXPECT_EQ(LastStep(project), u"Define Fields");
}

TEST_F(PhotoManagerCommandTest, NoLeavesTheProjectAlone) {
  const auto document = NewDocument();
  XProject* project = document->GetXProject();
  const int steps = UndoCount(project);
  QTimer::singleShot(0, [&] { Press(QApplication::activeModalWidget(), "&No"); });
  Run(*document, CZentaraDoc::ID_PHOTO_MANAGER);
  EXPECT_TRUE(Pictures(project).empty());
  EXPECT_EQ(UndoCount(project), steps);
}

}  // namespace
}  // namespace doctest
