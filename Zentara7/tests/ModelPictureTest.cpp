// Choosing a picture for a box field or a free picture: stored in the project or linked, as one step.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ModelFixture.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "Widgetry/ImagePreview.h"
#include "document/XPropList.h"
#include "vlx/XChDrawing.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/ui/Frame.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"

namespace {

namespace fs = std::filesystem;

// The picture dialog, answered as told; it keeps what it was asked.
struct CPictureAnswer {
  static inline bool chosen = false;
  static inline CString path;
  static inline DWORD saveType = 0, fileType = 0;
  static inline CString title, initial;
  static inline DWORD kind = 0, helpId = 0;
  static inline bool preview = false;
  static BOOL Answer(tagXOFN* request) {
    title = request->lpstrTitle;
    initial = request->lpstrFile;
    kind = request->nKind;
    helpId = request->nHelpID;
    preview = request->pPreview != nullptr;
    if (!chosen) return FALSE;
    path.str().copy(request->lpstrFile, request->nMaxFile - 1);
    request->lpstrFile[path.GetLength()] = 0;
    request->nSaveType = saveType;
    request->nFileType = fileType;
    return TRUE;
  }
};

class ModelPictureTest : public ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    ASSERT_TRUE(frame.Create(nullptr, u"Main", 0, CRect(0, 0, 100, 100), nullptr, 0));
    app.m_pMainWnd = &frame;
    CZTModel::SetPictureDialog(&CPictureAnswer::Answer);
    char name[] = "/tmp/zt-pictures-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder = name;
    std::ofstream(folder / "photo.png", std::ios::binary) << "\x89PNG not quite";
    std::ofstream(folder / "notes.txt") << "no picture";

    XPtr<XChFieldDef> definition;
    ASSERT_GE(Project()->CreateFieldDef(&definition, -1), 0);
    CFieldDefStyle schema(CFieldDefStyle::M_SCHEMA);
    schema.schema = efsPicture;
    Project()->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(MakeProperty(XP_FIELD_DEF, schema).get()),
                                       static_cast<vlx::XObj*>(definition.get())));
    XPtr<XChField> data;
    ASSERT_TRUE(top->GetField(definition->GetId(), &data) && data);
    chart = std::make_unique<CZTChart>(subChart.get());
    chart->Init(nullptr, nullptr);
    auto* box = dynamic_cast<CZTBox*>(chart->Find(static_cast<vlx::XObj*>(top.get()), true));
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->GetBoxLayoutInfo());
    field = std::make_unique<CZTField>(box->GetBoxLayoutInfo(), nullptr, 0, data.get());
    ASSERT_TRUE(data->GetFieldVal(&value) && value);
    Project()->ClearUndoHistory(true, true);
  }
  void TearDown() override {
    CZTModel::SetPictureDialog(nullptr);
    CPictureAnswer::chosen = false;
    app.m_pMainWnd = nullptr;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  vlxpu::IPUPicture* Shown() {
    XVariant held;
    auto* data = dynamic_cast<XObject*>(value.get());
    return data && data->GetValue(&held) ? dynamic_cast<vlxpu::IPUPicture*>(GetVariantObject(held)) : nullptr;
  }

  CFrameWnd frame;
  fs::path folder;
  std::unique_ptr<CZTChart> chart;
  std::unique_ptr<CZTField> field;
  XPtr<XChFieldVal> value;
};

TEST_F(ModelPictureTest, AChosenPictureIsStoredOrLinkedInOneStep) {
  struct Case {
    const char* what;
    bool chosen;
    const char* file;
    DWORD saveType;
    bool changed;
    BYTE kind;
  };
  const Case cases[] = {
      {"cancelled", false, "photo.png", 0, false, 0},
      {"opened: stored in the project", true, "photo.png", 0, true, 3},
      {"opened as a link to the file", true, "photo.png", 1, true, 1},
      {"opened, but no picture type", true, "notes.txt", 0, false, 0},
      {"opened, but missing", true, "gone.png", 0, false, 0},
  };
  for (const Case& test : cases) {
    const snapshot::CProjectSnapshot before = Snap();
    CPictureAnswer::chosen = test.chosen;
    CPictureAnswer::path = FromUtf8((folder / test.file).string());
    CPictureAnswer::saveType = test.saveType;
    EXPECT_EQ(model().ChangePicture(field.get(), nullptr), test.changed) << test.what;
    EXPECT_EQ(CPictureAnswer::title, CString(u"Select Picture")) << test.what;
    EXPECT_EQ(CPictureAnswer::kind, 0x12u) << test.what;
    EXPECT_EQ(CPictureAnswer::helpId, 102u) << test.what;
    EXPECT_TRUE(CPictureAnswer::preview) << test.what;
    if (!test.changed) {
      EXPECT_EQ(UndoCount(), 0) << test.what;
      continue;
    }
    EXPECT_EQ(UndoCount(), 1) << test.what;
    EXPECT_EQ(LastStep(), u"Change picture properties") << test.what;
    ASSERT_TRUE(Shown()) << test.what;
    EXPECT_EQ(Shown()->GetKind(), test.kind) << test.what;
    ASSERT_TRUE(model().Undo());
    EXPECT_EQ(Snap(), before) << test.what << ": " << before.DifferenceTo(Snap());
    Project()->ClearUndoHistory(true, true);
  }
}

TEST_F(ModelPictureTest, AFreePictureTakesTheChosenPictureAndAShapeNone) {
  CPictureAnswer::chosen = true;
  CPictureAnswer::path = FromUtf8((folder / "photo.png").string());
  CPictureAnswer::saveType = 1;
  for (const int32_t type : {6, 2}) {
    CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_LEFT | CDrawingStyle::M_TOP |
                        CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
    style.drawingType = type;
    style.rect = CDoubleRect{1.0, 1.0, 2.0, 2.0};
    XPtr<XProperty> property = MakeProperty(XP_DRAWING, style);
    CXPropList list(property.get());
    ASSERT_TRUE(model().InsertFloatingObject(&list, subChart.get(), 0, 0));
    XPtr<XChDrawing> drawing(model().GetLastInsertedObject());
    ASSERT_TRUE(drawing);
    Project()->ClearUndoHistory(true, true);
    CZTChart shown(subChart.get());
    shown.Init(nullptr, nullptr);
    auto* box = dynamic_cast<CZTFreeObjBox*>(shown.Find(static_cast<vlx::XObj*>(drawing.get()), true));
    ASSERT_TRUE(box) << type;
    const snapshot::CProjectSnapshot before = Snap();
    EXPECT_EQ(model().ChangePicture(box, nullptr), type == 6) << type;
    if (type == 6) EXPECT_EQ(CPictureAnswer::helpId, 63u);
    XPtr<vlxpu::IPUPicture> picture;
    if (type != 6) {
      EXPECT_EQ(UndoCount(), 0);
      continue;
    }
    EXPECT_EQ(LastStep(), u"Change picture properties");
    ASSERT_TRUE(drawing->GetPicture(&picture) && picture);
    EXPECT_EQ(picture->GetKind(), 1);
    ASSERT_TRUE(model().Undo());
    EXPECT_EQ(Snap(), before) << before.DifferenceTo(Snap());
  }
}

TEST_F(ModelPictureTest, ALinkToNothingTakesThePictureAway) {
  CPictureAnswer::chosen = true;
  CPictureAnswer::path = FromUtf8((folder / "photo.png").string());
  CPictureAnswer::saveType = 1;
  const snapshot::CProjectSnapshot none = Snap();
  ASSERT_TRUE(model().ChangePicture(field.get(), nullptr));
  ASSERT_TRUE(Shown());
  Project()->ClearUndoHistory(true, true);
  const snapshot::CProjectSnapshot before = Snap();
  CPictureAnswer::path = CString();
  EXPECT_TRUE(model().ChangePicture(field.get(), nullptr));
  // The field shows the project's empty picture again.
  EXPECT_EQ(Snap(), none) << none.DifferenceTo(Snap());
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(LastStep(), u"Change picture properties");
  ASSERT_TRUE(model().Undo());
  EXPECT_EQ(Snap(), before) << before.DifferenceTo(Snap());
}

TEST(ImagePreview, ShowsThePictureOfAFileOnly) {
  class CLoading : public CImagePreview {
  public:
    CLoading() : CImagePreview(nullptr) {}
    QImage Load(const CString& path) { return LoadFileAction(path); }
  };
  char name[] = "/tmp/zt-preview-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const fs::path folder = name;
  QImage picture(8, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString((folder / "wide.png").string())));
  std::ofstream(folder / "fake.png", std::ios::binary) << "\x89PNG not quite";
  CLoading preview;
  EXPECT_EQ(preview.Load(FromUtf8((folder / "wide.png").string())).size(), QSize(8, 4));
  EXPECT_TRUE(preview.Load(FromUtf8((folder / "fake.png").string())).isNull());
  EXPECT_TRUE(preview.Load(FromUtf8((folder / "gone.png").string())).isNull());
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

TEST_F(ModelPictureTest, OnlyFieldsAndFreePicturesTakePictures) {
  CPictureAnswer::chosen = true;
  CPictureAnswer::path = FromUtf8((folder / "photo.png").string());
  EXPECT_FALSE(model().ChangePicture(nullptr, nullptr));
  EXPECT_FALSE(model().ChangePicture(chart.get(), nullptr));
  EXPECT_FALSE(model().SelectPicture(nullptr, nullptr));
  // Without the program's main window nothing is asked.
  app.m_pMainWnd = nullptr;
  CPictureAnswer::title = CString();
  EXPECT_FALSE(model().ChangePicture(field.get(), nullptr));
  EXPECT_TRUE(CPictureAnswer::title.IsEmpty());
  EXPECT_EQ(UndoCount(), 0);
}

}  // namespace
