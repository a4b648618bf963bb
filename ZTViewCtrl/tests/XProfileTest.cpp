// The editable profile's grid over a project's person fields: labels and values in their columns,
// an edit reaching the value and the host, the plus/minus column hiding and showing a name's
// parts, collapsed rows kept across vectors of one project, the column drags it refuses, Enter
// and Tab told to the parent, and the plus/minus box only in cells large enough.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QTableView>

#include <memory>
#include <vector>

#include "ImgKit/ImageProvider.h"
#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTViewCtrl/XFieldVal.h"
#include "panels/profile/IZtImgCallBack.h"
#include "panels/profile/XPhotoCtl.h"
#include "panels/profile/XPmCtl.h"
#include "panels/profile/XProfile.h"
#include "panels/profile/XProfileAttr.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Messages.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

// A host whose projects read pictures.
class CPictureHost : public CNullHost {
public:
  vlxpu::IPUImageProvider* createImageProvider() const override { return g_fnCreateImageProvider(); }
};

class CProfileParent : public CWnd {
public:
  std::vector<UINT> posted;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CXProfile::UM_PROFILEENTER || message == CXProfile::UM_PROFILETAB) posted.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class CEditsSeen : public IProfileCallback {
public:
  void OnValueChanged(CXProfileAttr* attribute, CGXGridCore*) override { rows.push_back(attribute->getRow()); }
  std::vector<int> rows;
};

// Answers each edit with the picture it was given.
class CPictureEditor : public IZtImgCallBack {
public:
  int EditPicture(CZtImgRequest& request, CWnd*) override {
    asked.push_back(request.picture.get());
    fields.push_back(request.fieldId);
    request.picture = answer;
    return answer ? 1 : 0;
  }
  XPtr<vlxpu::IPUPicture> answer;
  std::vector<vlxpu::IPUPicture*> asked;
  std::vector<LONG> fields;
};

XPtr<vlxpu::IPUPicture> PictureOf(XProject* project, QColor colour) {
  constexpr LONG kPng = 3;
  QImage image(12, 16, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  XPtr<vlxpu::IPUPicture> picture;
  project->CreatePictureFromData(&picture, kPng, DWORD(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data()), 0);
  return picture;
}

class XProfileTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XCreateProject(&project, &host, false, nullptr), 0);
    ASSERT_EQ(XCreateProject(&other, &host, false, nullptr), 0);
    for (XProject* made : {project.get(), other.get()}) {
      Field(made, u"Name", efsName);
      Field(made, u"Title", efsGeneral);
      Field(made, u"Photo", efsPicture);
    }
    ASSERT_TRUE(parent.Create(nullptr, u"Host", WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    grid = CXProfile::doCrtChld(&parent, CRect(0, 0, 400, 300), 7);
    ASSERT_TRUE(grid);
  }
  void TearDown() override { delete grid; }

  static void Field(XProject* project, const WCHAR* name, EFieldSchema schema) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    XPtr<XProperty> property;
    XCreateProp(&property, XP_FIELD_DEF);
    auto* style = dynamic_cast<CFieldDefStyle*>(property.get());
    style->schema = schema;
    style->owner = efoPerson;
    property->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    project->ExecuteCommand(XCommand(property.get(), field.get()));
  }

  XPtr<CXFieldValVector> Values(XProject* of) {
    XPtr<CXFieldValVector> values(new CXFieldValVector(of, efoPerson));
    values->getAt(0)->setStr(u"Anna\nMaria\nLee");
    values->getAt(1)->setStr(u"Chair");
    return values;
  }

  bool PartsHidden() { return grid->IsRowHidden(2) && grid->IsRowHidden(3) && grid->IsRowHidden(4); }

  CPictureHost host;
  XPtr<XProject> project, other;
  CProfileParent parent;
  CXProfile* grid = nullptr;
};

TEST_F(XProfileTest, TheGridShowsLabelsAndValuesAndAnEditReachesTheValueAndTheHost) {
  EXPECT_EQ(grid->GetRowCount(), 0u);
  EXPECT_EQ(grid->GetValueRowCol(0, CXProfile::kLabelColumn), CString(u"Name"));
  EXPECT_EQ(grid->GetValueRowCol(0, CXProfile::kValueColumn), CString(u"Value"));
  CRect client;
  grid->GetClientRect(&client);
  const auto widths = [&] { return grid->GetColWidth(0) + grid->GetColWidth(1) + grid->GetColWidth(2) + grid->GetColWidth(3); };
  EXPECT_EQ(widths(), client.Width() - 1);
  grid->MoveWindow(0, 0, 600, 300);
  QApplication::processEvents();
  grid->GetClientRect(&client);
  EXPECT_EQ(widths(), client.Width() - 1) << "the value column follows the window's width";
  CEditsSeen seen;
  XPtr<CXFieldValVector> values = Values(project.get());
  grid->changeFldValVec(values.get(), &seen);
  ASSERT_EQ(grid->GetRowCount(), 6u);
  EXPECT_EQ(grid->GetValueRowCol(1, CXProfile::kPMColumn), CString(u"1"));
  EXPECT_EQ(grid->GetValueRowCol(5, CXProfile::kPMColumn), CString(u"0"));
  EXPECT_EQ(grid->GetRowHeight(6), grid->getProfileInfo()->getPhotoHeight());
  EXPECT_EQ(grid->GetValueRowCol(3, CXProfile::kLabelColumn), CString(u"  Middle"));
  EXPECT_EQ(grid->GetValueRowCol(5, CXProfile::kValueColumn), CString(u"Chair"));
  grid->SetValueRange(CGXRange(5, CXProfile::kValueColumn), u"Chief");
  EXPECT_EQ(std::u16string(values->getAt(1)->getValue().GetText()), u"Chief");
  EXPECT_EQ(seen.rows, std::vector<int>{5});

  grid->SetCurrentCell(0, 0);
  EXPECT_FALSE(IsCommandEnabled(grid, CXProfile::ID_EDIT_COPY));
  grid->SetCurrentCell(5, CXProfile::kValueColumn);
  ASSERT_TRUE(IsCommandEnabled(grid, CXProfile::ID_EDIT_COPY));
  grid->SendMessage(WM_COMMAND, CXProfile::ID_EDIT_COPY, 0);
  EXPECT_EQ(QApplication::clipboard()->text().trimmed(), QString("Chief"));
}

// Cut and Paste change only values that may be edited, each reaching the host; the labels and the
// plus/minus column keep theirs, and the plus/minus column never becomes the current cell.
TEST_F(XProfileTest, CutAndPasteChangeTheEditableValuesAndThePlusMinusColumnIsNeverCurrent) {
  CEditsSeen seen;
  XPtr<CXFieldValVector> values = Values(project.get());
  grid->changeFldValVec(values.get(), &seen);
  const auto text = [&](int index) { return std::u16string(values->getAt(index)->getValue().GetText()); };
  EXPECT_FALSE(grid->SetCurrentCell(5, CXProfile::kPMColumn));
  ASSERT_TRUE(grid->SetCurrentCell(5, CXProfile::kValueColumn));
  QApplication::clipboard()->clear();
  EXPECT_FALSE(IsCommandEnabled(grid, CXProfile::ID_EDIT_PASTE)) << "nothing to paste";

  ASSERT_TRUE(IsCommandEnabled(grid, CXProfile::ID_EDIT_CUT));
  grid->SendMessage(WM_COMMAND, CXProfile::ID_EDIT_CUT, 0);
  EXPECT_EQ(QApplication::clipboard()->text(), QString("Chair\r\n"));
  EXPECT_EQ(text(1), u"");
  ASSERT_TRUE(IsCommandEnabled(grid, CXProfile::ID_EDIT_PASTE));
  grid->SendMessage(WM_COMMAND, CXProfile::ID_EDIT_PASTE, 0);
  EXPECT_EQ(text(1), u"Chair");
  EXPECT_EQ(seen.rows, (std::vector<int>{5, 5}));

  // Labels and values of the name's parts, as Copy gives them, pasted over the parts.
  seen.rows.clear();
  grid->SetSelection(CGXRange(2, CXProfile::kPMColumn, 4, CXProfile::kValueColumn));
  QApplication::clipboard()->setText("9\tFirst\tBea\r\n9\tMiddle\tMay\r\n9\tLast\tLi\r\n");
  grid->SendMessage(WM_COMMAND, CXProfile::ID_EDIT_PASTE, 0);
  EXPECT_EQ(text(0), u"Bea\nMay\nLi");
  EXPECT_EQ(seen.rows, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(grid->GetValueRowCol(3, CXProfile::kLabelColumn), CString(u"  Middle"));
  EXPECT_EQ(grid->GetValueRowCol(1, CXProfile::kPMColumn), CString(u"1"));

  grid->SetSelection(CGXRange());
  grid->SetCurrentCell(5, CXProfile::kLabelColumn);
  EXPECT_TRUE(IsCommandEnabled(grid, CXProfile::ID_EDIT_COPY));
  EXPECT_FALSE(IsCommandEnabled(grid, CXProfile::ID_EDIT_CUT)) << "a label";
  values->setReadOnly();
  grid->SetCurrentCell(5, CXProfile::kValueColumn);
  EXPECT_FALSE(IsCommandEnabled(grid, CXProfile::ID_EDIT_CUT)) << "read-only values";
  grid->SendMessage(WM_COMMAND, CXProfile::ID_EDIT_PASTE, 0);
  EXPECT_EQ(text(1), u"Chair");
}

// The grid is busy while it takes another vector: the widget takes the new rows once, when done,
// and a host that keeps the grid busy finds it busy still.
TEST_F(XProfileTest, AnotherVectorIsShownOnceItIsInPlace) {
  XPtr<CXFieldValVector> first = Values(project.get()), second = Values(project.get());
  grid->changeFldValVec(first.get(), nullptr);
  auto* table = qobject_cast<QTableView*>(grid->GetSafeHwnd());
  const auto rowsShown = [&] { return table->verticalHeader()->count(); };
  int resets = 0;
  QObject::connect(table->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
  grid->changeFldValVec(second.get(), nullptr);
  EXPECT_EQ(resets, 0) << "as many rows as before";
  EXPECT_EQ(rowsShown(), 6);
  grid->changeFldValVec(nullptr, nullptr);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(rowsShown(), 0);
  EXPECT_FALSE(grid->GetParam()->IsLockUpdate());

  grid->GetParam()->SetLockUpdate(true);
  grid->changeFldValVec(first.get(), nullptr);
  EXPECT_TRUE(grid->GetParam()->IsLockUpdate());
  EXPECT_EQ(rowsShown(), 0) << "nothing drawn while the host keeps it busy";
  grid->GetParam()->SetLockUpdate(false);
  grid->Redraw();
  EXPECT_EQ(rowsShown(), 6);
}

TEST_F(XProfileTest, ThePlusMinusColumnHidesANamesPartsAndCollapsedRowsStayForOneProject) {
  XPtr<CXFieldValVector> first = Values(project.get()), second = Values(project.get()), elsewhere = Values(other.get());
  grid->changeFldValVec(first.get(), nullptr);
  EXPECT_TRUE(grid->OnLButtonClickedRowCol(5, CXProfile::kPMColumn, 0, CPoint()));  // no children: nothing
  EXPECT_FALSE(PartsHidden());
  grid->OnLButtonClickedRowCol(1, CXProfile::kPMColumn, 0, CPoint());
  EXPECT_TRUE(PartsHidden());
  EXPECT_EQ(grid->GetValueRowCol(1, CXProfile::kPMColumn), CString(u"2"));
  grid->changeFldValVec(second.get(), nullptr);
  EXPECT_TRUE(PartsHidden()) << "another vector of the same project";
  grid->changeFldValVec(elsewhere.get(), nullptr);
  EXPECT_FALSE(PartsHidden()) << "a vector of another project";
  EXPECT_EQ(grid->GetValueRowCol(1, CXProfile::kPMColumn), CString(u"1"));
  grid->changeFldValVec(nullptr, nullptr);
  EXPECT_EQ(grid->GetRowCount(), 0u);
}

TEST_F(XProfileTest, OnlyTheLabelColumnIsDraggedAndNotToTwoPixelsOrLess) {
  const struct {
    ROWCOL col;
    int width;
    bool taken;
  } drags[] = {{CXProfile::kLabelColumn, 80, true}, {CXProfile::kLabelColumn, 2, false},
               {CXProfile::kValueColumn, 80, false}, {CXProfile::kPMColumn, 30, false}};
  for (const auto& drag : drags) EXPECT_EQ(bool(grid->OnTrackColWidthMove(drag.col, drag.width)), drag.taken) << drag.col;
}

TEST_F(XProfileTest, EnterOnTheLastValueAndTabAreToldToTheParent) {
  XPtr<CXFieldValVector> values = Values(project.get());
  grid->changeFldValVec(values.get(), nullptr);
  const struct {
    ROWCOL row, col;
    UINT key;
    std::vector<UINT> posted;
  } keys[] = {{6, CXProfile::kValueColumn, VK_RETURN, {CXProfile::UM_PROFILEENTER}},
              {5, CXProfile::kValueColumn, VK_RETURN, {}},
              {5, CXProfile::kLabelColumn, VK_RETURN, {}},
              {1, CXProfile::kLabelColumn, VK_TAB, {CXProfile::UM_PROFILETAB}}};
  for (const auto& key : keys) {
    parent.posted.clear();
    grid->SetCurrentCell(key.row, key.col);
    grid->OnGridKeyDown(key.key, 1, 0);
    QApplication::processEvents();
    EXPECT_EQ(parent.posted, key.posted) << key.row << "," << key.col;
  }
}

// Space on a picture cell or a double click on it hands the value's picture to the host's
// editor; a picture it answers with replaces the value's, a refusal or a read-only value keeps it.
TEST_F(XProfileTest, APictureCellHandsItsPictureToTheHostsEditor) {
  XPtr<CXFieldValVector> values = Values(project.get());
  XPtr<vlxpu::IPUPicture> red = PictureOf(project.get(), Qt::red), blue = PictureOf(project.get(), Qt::blue);
  ASSERT_TRUE(red && blue);
  values->getAt(2)->setXPicture(red.get());
  CPictureEditor editor;
  grid->setZtImgCallBack(&editor);
  grid->changeFldValVec(values.get(), nullptr);
  const ROWCOL photo = 6;
  CXPhotoCtl* control = dynamic_cast<CXPhotoCtl*>(grid->GetControl(photo, CXProfile::kValueColumn));
  ASSERT_TRUE(control);
  const auto held = [&] {
    XPtr<vlxpu::IPUPicture> picture;
    values->getAt(2)->getXPicture(&picture);
    return picture.get();
  };

  grid->SetCurrentCell(photo, CXProfile::kValueColumn);
  EXPECT_TRUE(control->KeyPressed(WM_CHAR, u' '));
  QApplication::processEvents();
  EXPECT_EQ(editor.asked, std::vector<vlxpu::IPUPicture*>{red.get()});
  EXPECT_EQ(held(), red.get()) << "refused";
  editor.answer = blue;
  EXPECT_TRUE(grid->OnLButtonDblClkRowCol(photo, CXProfile::kValueColumn, 0, CPoint()));
  QApplication::processEvents();
  EXPECT_EQ(editor.asked.size(), 2u);
  EXPECT_EQ(held(), blue.get());
  EXPECT_EQ(editor.fields.back(), values->getAt(2)->getFieldDef()->GetId());

  // Drawn: the picture fills a square at the cell's left.
  QImage image(120, 40, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    CPainterDevice device(&image, 96, 96);
    CDC dc(&device);
    control->Draw(&dc, CRect(0, 0, 120, 40), photo, CXProfile::kValueColumn,
                  grid->ComposeStyleRowCol(photo, CXProfile::kValueColumn));
  }
  EXPECT_EQ(QColor(image.pixel(20, 20)), QColor(Qt::blue));
  EXPECT_EQ(QColor(image.pixel(100, 20)), QColor(Qt::white));

  values->setReadOnly();
  control->KeyPressed(WM_CHAR, u' ');
  QApplication::processEvents();
  EXPECT_EQ(editor.asked.size(), 2u) << "read-only";
  EXPECT_FALSE(control->KeyPressed(WM_CHAR, u'x'));
}

// A dialog that edits pictures, with a placeholder the grid takes the place of.
class CPictureDialog : public CWnd, public CPictureEditor {};

TEST_F(XProfileTest, InADialogTheGridTakesItsItemsPlaceAndTheDialogEditsThePictures) {
  constexpr UINT kItem = 1044;
  CPictureDialog dialog;
  ASSERT_TRUE(dialog.Create(nullptr, u"Dialog", WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  auto* placeholder = new CWnd;
  ASSERT_TRUE(placeholder->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(10, 20, 210, 120), &dialog, kItem));
  EXPECT_EQ(CXProfile::doCrtInDlg(kItem + 1, &dialog), nullptr);
  std::unique_ptr<CXProfile> inDialog(CXProfile::doCrtInDlg(kItem, &dialog));
  ASSERT_TRUE(inDialog);
  EXPECT_EQ(dialog.GetDlgItem(int(kItem)), inDialog.get());
  CRect client;
  inDialog->GetClientRect(&client);
  EXPECT_EQ(client.Width(), 200);
  EXPECT_EQ(inDialog->getZtImgCallBack(), static_cast<IZtImgCallBack*>(&dialog));
  delete placeholder;
}

TEST_F(XProfileTest, ThePlusMinusBoxShowsOnlyInCellsLargeEnough) {
  CXPmCtl control(grid);
  const struct {
    CRect cell;
    bool box;
  } cells[] = {{CRect(0, 0, 18, 20), true}, {CRect(0, 0, 12, 20), false}, {CRect(0, 0, 18, 12), false},
               {CRect(0, 0, 13, 13), true}};
  for (const auto& c : cells) EXPECT_EQ(!control.boxRect(c.cell).IsRectEmpty(), c.box) << c.cell.Width() << "x" << c.cell.Height();
  EXPECT_EQ(control.boxRect(CRect(0, 0, 18, 20)), CRect(4, 5, 13, 14));
  control.setAlign(CXPmCtl::kRight);
  EXPECT_EQ(control.boxRect(CRect(0, 0, 18, 20)), CRect(9, 5, 18, 14));
}

}  // namespace
