// The picture-field tool: a click on the photo of the active box brings it up, a handle drag
// resizes the selected photos in one step, never below the smallest side, and the new size is a
// scale or a frame by the photo's size mode.
#include <QTimer>

#include "ChartContentsFixture.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "controllers/FieldControllers.h"
#include "controllers/FieldValues.h"
#include "controllers/PictureFieldController.h"
#include "platform/ui/PropertySheet.h"

namespace chartwin {
namespace {

constexpr double kLeast = CPictureFieldController::kMinPictureSide;

TEST(PictureResizeTest, TheNewSizeIsAScaleOrAFrameAndNeverBelowTheSmallestSide) {
  const CDRect shown(1.0, 1.0, 2.0, 2.0);
  struct Case {
    const char* name;
    int32_t mode;
    bool keepAspect;
    CDRect resized;
    std::pair<double, double> scale;
    double width, height;
  } const cases[] = {
      {"scaled, aspect kept", 1, true, {1.0, 1.0, 3.0, 2.5}, {200.0, 150.0}, 0.5, 0.5},
      {"scaled, vertical follows", 1, false, {1.0, 1.0, 3.0, 2.5}, {200.0, 200.0}, 0.5, 0.5},
      {"scaled below the least", 1, true, {1.0, 1.0, 1.01, 1.01}, {100.0 * kLeast, 100.0 * kLeast}, 0.5, 0.5},
      {"framed", 2, false, {1.0, 1.0, 1.75, 2.25}, {100.0, 100.0}, 0.75, 1.25},
      {"framed below the least", 2, false, {1.0, 1.0, 1.0, 1.001}, {100.0, 100.0}, kLeast, kLeast},
  };
  for (const Case& c : cases) {
    CZtImageStyle style;
    style.sizeMode = c.mode;
    style.keepAspectRatio = c.keepAspect;
    style.scale = {100.0, 100.0};
    style.rect = {0.25, 0.5, 0.75, 1.0};
    CPictureFieldController::ResizeImageStyle(style, shown, c.resized);
    EXPECT_NEAR(style.scale.first, c.scale.first, 1e-9) << c.name;
    EXPECT_NEAR(style.scale.second, c.scale.second, 1e-9) << c.name;
    EXPECT_DOUBLE_EQ(style.rect.left, 0.25) << c.name;
    EXPECT_DOUBLE_EQ(style.rect.top, 0.5) << c.name;
    EXPECT_NEAR(style.rect.right - style.rect.left, c.width, 1e-9) << c.name;
    EXPECT_NEAR(style.rect.bottom - style.rect.top, c.height, 1e-9) << c.name;
    EXPECT_EQ(style.members, LONG(CZtImageStyle::M_SIZE)) << c.name;
  }
}

class PictureFieldToolTest : public ChartClipboardTest {
protected:
  // The shown photo fields, with a picture or all of them, in chart order.
  std::vector<CZTField*> Photos(bool withPicture = true) const {
    std::vector<CZTField*> photos;
    for (CZTBox* box : Boxes(view))
      for (CZTLabel* label = box->IsSelectable() ? box->GetFirstField() : nullptr; label; label = label->GetNext())
        if (auto* field = dynamic_cast<CZTField*>(label);
            field && field->IsPicture() && field->GetXField() && (!withPicture || !IsFieldEmpty(field)) && InView(field))
          photos.push_back(field);
    return photos;
  }
  static void PutPicture() {
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    auto* mime = new QMimeData;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    mime->setData("image/png", png);
    QGuiApplication::clipboard()->setMimeData(mime);
  }
  bool InView(CZTField* field) const {
    CDRect rect = field->GetRealPictureRect();
    view->ABStoDP(rect);
    return rect.left > 10 && rect.top > 10 && rect.right < 860 && rect.bottom < 660 && rect.Width() > 8;
  }
  QPoint Corner(CZTField* field) const {
    CDRect rect = field->GetRealPictureRect();
    view->ABStoDP(rect);
    return QPoint(int(std::lround(rect.right)), int(std::lround(rect.bottom)));
  }
  QPoint Middle(CZTField* field) const {
    CDRect rect = field->GetRealPictureRect();
    view->ABStoDP(rect);
    return QPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
  }
  static CZtImageStyle StyleOf(XChField* field) {
    const XPtr<XProperty> read = ReadProperty(field, XP_IMAGE);
    return read ? dynamic_cast<CZtImageStyle&>(*read) : CZtImageStyle();
  }
  static double Size(const CZtImageStyle& style) {
    return style.sizeMode == 1 ? style.scale.first : style.rect.right - style.rect.left;
  }
  CZTField* Shown(XChField* field) const { return view->GetZTChart()->FindField(field, 1); }
  // Every box shows a second photo, still empty.
  void AddEmptyPhotos() {
    XProject* project = document->GetXProject();
    XPtr<XChFieldDef> badge;
    ASSERT_GE(project->CreateFieldDef(&badge, -1), 0);
    CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    kind.schema = efsPicture;
    kind.owner = efoPosition;
    project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, kind).get(), badge.get()));
    document->AddFieldToBoxes(badge.get(), 3);
    project->ClearUndoHistory(true, true);
    document->UpdateAllViews(nullptr);
    Pump();
  }
};

TEST_F(PictureFieldToolTest, AClickOnThePhotoOfTheActiveBoxBringsUpThePictureTool) {
  const std::vector<CZTField*> photos = Photos();
  ASSERT_FALSE(photos.empty());
  const XPtr<XChField> photo(photos[0]->GetXField());
  Select(view, {photos[0]->GetZTBox()});
  QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, Middle(photos[0]));
  Pump();
  ASSERT_EQ(Kind(), CPictureFieldController::kKind);
  auto* active = dynamic_cast<CZTField*>(view->GetSelection()->GetActiveElement());
  ASSERT_TRUE(active);
  EXPECT_EQ(active->GetXField(), photo.get());
  EXPECT_EQ(view->GetSelection()->GetSelectMode(), CZTSelection::kPictureFieldsMode);
}

TEST_F(PictureFieldToolTest, APastedPictureFillsTheSelectedPhotosAndACornerDraggedResizesThemAllInOneStep) {
  AddEmptyPhotos();
  std::vector<XPtr<XChField>> fields;
  for (CZTField* photo : Photos(false))
    if (fields.size() < 3 && IsFieldEmpty(photo)) fields.emplace_back(photo->GetXField());
  ASSERT_EQ(fields.size(), 3u);
  view->SendMessage(UM_SETTOOL, CFieldsController::kKind, 0);
  for (size_t i = 0; i < fields.size(); ++i) view->SetActiveElement(Shown(fields[i].get()), i == 0, true, true);
  PutPicture();
  ASSERT_TRUE(StateIn(view, kPaste).enabled);
  Run(view, kPaste);
  Pump();
  EXPECT_EQ(LastStep(document->GetXProject()), u"Paste picture");
  for (const XPtr<XChField>& field : fields) ASSERT_FALSE(IsFieldEmpty(Shown(field.get())));

  std::vector<double> before;
  for (const XPtr<XChField>& field : fields) before.push_back(Size(StyleOf(field.get())));
  // Select: the fields tool holds only photos, so the picture tool takes them over.
  Choose(251);
  ASSERT_EQ(Kind(), CPictureFieldController::kKind);
  ASSERT_EQ(view->GetSelection()->GetCount(), 3);
  const int steps = Steps();
  const QPoint corner = Corner(Shown(fields[0].get()));
  PressAndDrag(Window(), corner, {corner + QPoint(10, 10), corner + QPoint(20, 20)});
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Change properties");
  for (size_t i = 0; i < fields.size(); ++i) EXPECT_GT(Size(StyleOf(fields[i].get())), before[i]) << i;
}

TEST_F(PictureFieldToolTest, PictureFieldPropertiesForTheChartReachThatPhotoOfEveryBox) {
  const std::vector<CZTField*> photos = Photos();
  ASSERT_FALSE(photos.empty());
  const XPtr<XChField> photo(photos[0]->GetXField());
  Select(view, {photos[0]->GetZTBox()});
  QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, Middle(photos[0]));
  Pump();
  auto* tool = dynamic_cast<CPictureFieldController*>(Tool());
  ASSERT_TRUE(tool);
  CString caption;
  tool->getPropsDescription(caption);
  EXPECT_EQ(caption, CString(u"Picture Field Properties"));
  CZtImageStyle framed(CZtImageStyle::M_SIZE);
  framed.sizeMode = 2;
  framed.rect = {0.0, 0.0, 0.5, 0.5};
  CStdPropList list;
  list.Add(MakeProperty(XP_IMAGE, framed).get());
  const int steps = Steps();
  EXPECT_TRUE(tool->setStdPropList(&list, eamChart));
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  int reached = 0;
  std::pair<LONG, int*> wanted(photo->GetId(), &reached);
  document->GetXProject()->ForEachPosition(
      [](XChPosition* position, void* context) {
        auto& [id, count] = *static_cast<std::pair<LONG, int*>*>(context);
        XPtr<XChField> field;
        if (!position->GetField(id, &field) || !field) return;
        const CZtImageStyle style = StyleOf(field.get());
        *count += style.sizeMode == 2 && style.rect.right == 0.5;
      },
      &wanted);
  EXPECT_GT(reached, 1);
}

// Counts the picture choices asked for while it lives, each answered as cancelled.
class CPictureChoiceCounter {
public:
  CPictureChoiceCounter() { CZTModel::SetPictureDialog(&Count); }
  ~CPictureChoiceCounter() { CZTModel::SetPictureDialog(nullptr); }
  static inline int asked = 0;

private:
  static BOOL Count(tagXOFN*) {
    ++asked;
    return FALSE;
  }
};

TEST_F(PictureFieldToolTest, ADoubleClickEditsATextAndOpensAPhotosPropertiesOrItsPictureChoice) {
  AddEmptyPhotos();
  const std::vector<CZTField*> photos = Photos();
  ASSERT_FALSE(photos.empty());
  CZTBox* box = photos[0]->GetZTBox();
  CZTField* empty = nullptr;
  CZTField* text = nullptr;
  for (CZTLabel* label = box->GetFirstField(); label; label = label->GetNext()) {
    auto* field = dynamic_cast<CZTField*>(label);
    if (!field || !field->GetXField()) continue;
    if (field->IsPicture() && IsFieldEmpty(field) && !empty) empty = field;
    if (!field->IsPicture() && !field->IsFormula() && !text) text = field;
  }
  ASSERT_TRUE(empty && text);
  const XPtr<XChField> filled(photos[0]->GetXField()), blank(empty->GetXField()), words(text->GetXField());
  enum EOpened { kNothing, kSheet, kChoice };
  struct Case {
    const char* name;
    int tool;
    XChField* field;
    EOpened opened;
    int kindAfter;
  } const cases[] = {
      {"a text field in the fields tool", CFieldsController::kKind, words.get(), kNothing, CZTViewport::kTextEdit},
      {"a photo in the fields tool", CFieldsController::kKind, filled.get(), kSheet, CFieldsController::kKind},
      {"an empty photo in the fields tool", CFieldsController::kKind, blank.get(), kChoice, CFieldsController::kKind},
      {"the photo in the picture tool", CPictureFieldController::kKind, filled.get(), kSheet, CPictureFieldController::kKind},
      {"the empty photo in the picture tool", CPictureFieldController::kKind, blank.get(), kChoice,
       CPictureFieldController::kKind},
  };
  const CPictureChoiceCounter choices;
  for (const Case& c : cases) {
    view->SendMessage(UM_SETTOOL, CFieldsController::kKind, 0);
    Pump();
    view->SetActiveElement(Shown(c.field), true, true, true);
    // Select takes a lone photo from the fields tool into the picture tool.
    if (c.tool == CPictureFieldController::kKind) Choose(251);
    ASSERT_EQ(Kind(), c.tool) << c.name;
    CPictureChoiceCounter::asked = 0;
    bool sheet = false;
    QTimer::singleShot(0, [&sheet] {
      if (CWnd* modal = CWnd::FromHandle(QApplication::activeModalWidget())) {
        sheet = dynamic_cast<CPropertySheet*>(modal) != nullptr;
        modal->SendMessage(WM_COMMAND, IDCANCEL, 0);
      }
    });
    CZTField* shown = Shown(c.field);
    const QPoint at = shown->IsPicture() ? Middle(shown) : [&] {
      CDRect rect = shown->GetDrawRect();
      view->ABStoDP(rect);
      return QPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
    }();
    QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, at);
    Pump();
    EXPECT_EQ(sheet, c.opened == kSheet) << c.name;
    EXPECT_EQ(CPictureChoiceCounter::asked, c.opened == kChoice ? 1 : 0) << c.name;
    EXPECT_EQ(Kind(), c.kindAfter) << c.name;
  }
}

}  // namespace
}  // namespace chartwin
