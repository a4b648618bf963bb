// The Find by Photo palette over the sample (one photo, in the top box) and photos the tests add:
// one picture per person in the chosen scope, the first usable photo of a box, the name labels, a
// click selecting the box in the view, the selection scope falling back when nothing is
// selected, the refill waiting while the palette is hidden, and a closed document emptying it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QListView>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/FindHolder.h"
#include "ZTViewCtrl/XFindByPhoto.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Frame.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace find_by_photo_test {

constexpr LONG kPngPicture = 3;

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A tiny PNG of one colour.
std::vector<BYTE> Png(QColor colour) {
  QImage image(12, 16, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return std::vector<BYTE>(bytes.begin(), bytes.end());
}

class CPhotoApp : public CWinApp, public CChartAppImpl {
public:
  CPhotoApp() : CWinApp(u"FindByPhotoTest") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
  CZTView* getActiveView() override { return active; }
  CZTView* active = nullptr;
};

class FindByPhotoTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The application is the project's host, so that its pictures have images.
    ASSERT_EQ(XOpenProjectFile(&m_project, &m_app, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(m_project->GetFirstSubChart(&m_root));
    ASSERT_TRUE(m_frame.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400), nullptr, 0));
    m_frame.ShowWindow(SW_SHOW);
    ASSERT_TRUE(m_viewFrame.Create(nullptr, u"Org chart", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(500, 0, 1100, 500), nullptr, 0));
    m_view = std::make_unique<CZTExtView>();
    ASSERT_TRUE(m_view->CreateView(&m_viewFrame, CRect(0, 0, 600, 500)));
    m_view->Init(m_root.get(), nullptr, nullptr);
    m_app.active = m_view.get();
    m_palette = new CXFindByPhoto(nullptr);
    ASSERT_TRUE(m_palette->doCreate(&m_app, &m_frame));
    m_palette->MoveWindow(CRect(0, 0, 480, 380));
    m_palette->SetSelector(m_view.get());
    FindFields();
  }
  void TearDown() override {
    if (m_palette) m_palette->DestroyWindow();  // deletes itself
    m_frame.DestroyWindow();
    if (m_view) m_view->DestroyWindow();
    m_viewFrame.DestroyWindow();
  }

  void FindFields() {
    XPtr<XIterator> fields;
    m_project->EnumFieldDefs(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && item; item = nullptr) {
      auto* field = dynamic_cast<XChFieldDef*>(item.get());
      if (field && field->GetSchema() == efsName && !m_name) m_name = XPtr<XChFieldDef>(field);
      if (field && field->GetType() == eftPicture && !m_photo) m_photo = XPtr<XChFieldDef>(field);
    }
    ASSERT_TRUE(m_name && m_photo);
  }

  template <class Style>
  void Apply(EXProperty kind, const Style& style, vlx::XObj* target) {
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, kind));
    *dynamic_cast<Style*>(property.get()) = style;
    property->SetMembers(style.members);
    m_project->ExecuteCommand(XCommand(property.get(), target));
  }

  // A second picture field of the persons.
  XPtr<XChFieldDef> NewPictureField(const char16_t* name) {
    XPtr<XChFieldDef> field;
    m_project->CreateFieldDef(&field, -1);
    m_project->ExecuteCommand(XCommand(name, field.get()));
    CFieldDefStyle style(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    style.schema = efsPicture;
    style.owner = efoPerson;
    Apply(XP_FIELD_DEF, style, field.get());
    return field;
  }

  // The box of the person with this name; the first found.
  XChPosition* BoxOf(const char16_t* name) {
    struct Search {
      FindByPhotoTest* test;
      std::u16string name;
      XChPosition* found;
    } search{this, name, nullptr};
    XPtr<XChart> chart;
    m_root->GetChart(&chart);
    chart->ForEachBox(
        [](XChPosition* box, void* context) {
          auto* s = static_cast<Search*>(context);
          XPtr<XChField> field;
          if (s->found || !box->GetField(s->test->m_name->GetId(), &field) || !field) return;
          if (FindFieldText(field.get(), nullptr).str() == s->name) s->found = box;
        },
        &search, 0, 0);
    return search.found;
  }

  // A new box under the manager for the person of the box.
  XPtr<XChPosition> SecondBoxOf(XChPosition* box, XChPosition* manager) {
    XPtr<XChPosition> made;
    XPtr<XChOffice> office, madeOffice;
    XPtr<XChPerson> person;
    EXPECT_TRUE(manager && manager->InsertSubordinate(&made, -1, true) && made);
    EXPECT_TRUE(box->GetOffice(&office) && office->GetPerson(&person) && made->GetOffice(&madeOffice));
    m_project->ExecuteCommand(XCommand(kAssignCode, person.get(), madeOffice.get()));
    XPtr<XChPerson> shared;
    EXPECT_TRUE(madeOffice->GetPerson(&shared) && shared.get() == person.get());
    return made;
  }

  // The photo goes into the person's picture field, and the box shows the fields in that order.
  void GivePhoto(XChPosition* box, XChFieldDef* field, QColor colour) {
    const std::vector<BYTE> png = Png(colour);
    XPtr<vlxpu::IPUPicture> picture;
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    XPtr<XChFieldVal> value;
    ASSERT_TRUE(m_project->CreatePictureFromData(&picture, kPngPicture, DWORD(png.size()), png.data(), 0));
    ASSERT_TRUE(box->GetOffice(&office) && office->GetPerson(&person) && person->GetFieldVal(field->GetId(), &value) && value);
    XCommand assign(kAssignCode, nullptr, value.get());
    assign.value.SetObject(picture.get());
    m_project->ExecuteCommand(assign);
  }
  void ShowFields(XChPosition* box, std::vector<XChFieldDef*> fields) {
    XPtr<vlxl6::ILSBoxLayout> layout;
    ASSERT_TRUE(m_project->CreateL6Layout(&layout) && layout);
    for (XChFieldDef* field : fields) layout->PlaceFieldDef(field, nullptr);
    CL6PosStyle style(CL6PosStyle::M_LAYOUT);
    style.layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(layout.get()));
    Apply(XP_L6_POS, style, box);
  }

  void Fill() {
    m_palette->OnAfterHideShow(true);
    m_palette->ChangeData(m_project.get(), m_root.get(), m_view.get());
  }
  std::vector<std::u16string> Labels() {
    std::vector<std::u16string> labels;
    CMyListCtrl& list = m_palette->GetPhotoList();
    for (int i = 0; i < list.GetItemCount(); ++i) labels.push_back(list.GetItemText(i, 0).str());
    return labels;
  }
  void Click(int id) {
    auto* button = qobject_cast<QAbstractButton*>(m_palette->GetDlgItem(id)->GetSafeHwnd());
    ASSERT_TRUE(button);
    button->click();
  }
  bool Checked(int id) { return CButton(m_palette->GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }
  bool Selected(XChPosition* box) { return m_view->GetSelection() && m_view->GetSelection()->IsSelect(static_cast<const vlx::XObj*>(box)); }

  CPhotoApp m_app;
  XPtr<XProject> m_project;
  XPtr<XChSubChart> m_root;
  XPtr<XChFieldDef> m_name, m_photo;
  CFrameWnd m_frame, m_viewFrame;
  std::unique_ptr<CZTExtView> m_view;
  CXFindByPhoto* m_palette = nullptr;
};

TEST_F(FindByPhotoTest, EachPersonWithAPhotoInTheScopeShowsOnceLabelledWithTheName) {
  // The internal auditor gets a second box under the top, both showing the photo; the engineer
  // is in the branch split off into its own sub-chart.
  XChPosition* auditor = BoxOf(u"Ruth Evans");
  ASSERT_TRUE(auditor);
  XPtr<XChPosition> second = SecondBoxOf(auditor, BoxOf(u"Helen Carter"));
  for (XChPosition* box : {auditor, second.get()}) ShowFields(box, {m_name.get(), m_photo.get()});
  GivePhoto(auditor, m_photo.get(), Qt::red);
  XChPosition* engineer = BoxOf(u"Tom Weber");
  ASSERT_TRUE(engineer);
  ShowFields(engineer, {m_name.get(), m_photo.get()});
  GivePhoto(engineer, m_photo.get(), Qt::green);

  Fill();
  EXPECT_EQ(Labels(), (std::vector<std::u16string>{u"Helen Carter", u"Ruth Evans"}));
  ASSERT_EQ(m_palette->GetFoundBoxes().size(), 2u);
  EXPECT_EQ(m_palette->GetFoundBoxes()[1].get(), auditor);
  CImageList* images = m_palette->GetImgeList();
  ASSERT_EQ(images->GetImageCount(), 2);
  EXPECT_EQ(images->GetImage(0)->size(), QSize(72, 72));
  EXPECT_EQ(QColor(images->GetImage(1)->pixel(36, 36)), QColor(Qt::red));
  EXPECT_EQ(m_palette->GetPhotoList().GetImageList(LVSIL_NORMAL), images);

  Click(CXFindByPhoto::IDC_ENTIRE_CHART);
  EXPECT_EQ(m_palette->GetScope(), CXFindByPhoto::kEntireChart);
  EXPECT_EQ(Labels(), (std::vector<std::u16string>{u"Helen Carter", u"Ruth Evans", u"Tom Weber"}));
  Click(CXFindByPhoto::IDC_ACTIVE_SUBCHART);
  EXPECT_EQ(Labels().size(), 2u);
}

TEST_F(FindByPhotoTest, ABoxShowsItsFirstUsablePhoto) {
  XPtr<XChFieldDef> badge = NewPictureField(u"Badge");
  XChPosition* both = BoxOf(u"Olivia Grant");
  XChPosition* second = BoxOf(u"Samuel Ortiz");
  ASSERT_TRUE(both && second);
  for (XChPosition* box : {both, second}) ShowFields(box, {m_name.get(), badge.get(), m_photo.get()});
  // The fields show in the project's order: the photo, then the badge.
  GivePhoto(both, m_photo.get(), Qt::red);
  GivePhoto(both, badge.get(), Qt::blue);
  GivePhoto(second, badge.get(), Qt::green);  // its photo stays empty
  Fill();
  ASSERT_EQ(Labels(), (std::vector<std::u16string>{u"Helen Carter", u"Olivia Grant", u"Samuel Ortiz"}));
  EXPECT_EQ(QColor(m_palette->GetImgeList()->GetImage(1)->pixel(36, 36)), QColor(Qt::red));
  EXPECT_EQ(QColor(m_palette->GetImgeList()->GetImage(2)->pixel(36, 36)), QColor(Qt::green));
}

TEST_F(FindByPhotoTest, ThePersonsFillListsEachPersonWithAPhotoOnce) {
  XChPosition* auditor = BoxOf(u"Ruth Evans");
  XPtr<XChPosition> second = SecondBoxOf(auditor, BoxOf(u"Helen Carter"));
  GivePhoto(auditor, m_photo.get(), Qt::red);
  Fill();
  m_palette->FillPersonPhoto();
  std::vector<std::u16string> names;
  for (const CXFindByPhoto::TStruct& entry : m_palette->GetPersonPhotos()) names.push_back(entry.name.str());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Helen Carter", u"Ruth Evans"}));
  EXPECT_EQ(m_palette->GetPhotoList().GetItemCount(), 2);
  EXPECT_TRUE(m_palette->GetFoundBoxes().empty()) << "no box stands behind these photos";
}

TEST_F(FindByPhotoTest, AClickSelectsAndShowsThatBoxInTheView) {
  Fill();
  Pump();
  CMyListCtrl& list = m_palette->GetPhotoList();
  ASSERT_EQ(list.GetItemCount(), 1);
  ASSERT_EQ(list.GetView(), LV_VIEW_ICON);
  CRect place;
  ASSERT_TRUE(list.GetItemRect(0, &place, LVIR_BOUNDS));
  auto* icons = list.GetSafeHwnd()->findChild<QListView*>();
  ASSERT_TRUE(icons);
  XChPosition* top = BoxOf(u"Helen Carter");
  EXPECT_FALSE(Selected(top));
  const QPoint at = icons->viewport()->mapFrom(list.GetSafeHwnd(), QPoint(place.CenterPoint().x, place.CenterPoint().y));
  QTest::mouseClick(icons->viewport(), Qt::LeftButton, {}, at);
  Pump();
  EXPECT_TRUE(Selected(top));
  EXPECT_EQ(m_palette->GetFoundBoxes()[0].get(), top);
  // The photo cursor over a picture, the arrow beside it.
  EXPECT_NE(list.CursorAt(place.CenterPoint()), LoadCursor(nullptr, IDC_ARROW));
  EXPECT_EQ(list.CursorAt(CPoint(place.right + 40, place.bottom + 40)), LoadCursor(nullptr, IDC_ARROW));

  // A view whose window is gone is not asked again.
  m_view->ClearSelection(true, false);
  m_view->DestroyWindow();
  m_view.reset();
  m_app.active = nullptr;
  QTest::mouseClick(icons->viewport(), Qt::LeftButton, {}, at);
  Pump();
}

TEST_F(FindByPhotoTest, TheSelectionScopeListsSelectedBoxesAndFallsBackWhenNoneIsLeft) {
  XChPosition* auditor = BoxOf(u"Ruth Evans");
  ShowFields(auditor, {m_name.get(), m_photo.get()});
  GivePhoto(auditor, m_photo.get(), Qt::red);
  Fill();
  EXPECT_FALSE(m_palette->GetDlgItem(CXFindByPhoto::IDC_SELECTION)->IsWindowEnabled());
  ASSERT_TRUE(m_view->DoSelectPosition(auditor, false, false));
  m_palette->OnSelectionChanged(m_view.get(), m_view.get());
  ASSERT_TRUE(m_palette->GetDlgItem(CXFindByPhoto::IDC_SELECTION)->IsWindowEnabled());
  Click(CXFindByPhoto::IDC_SELECTION);
  EXPECT_EQ(m_palette->GetScope(), CXFindByPhoto::kSelection);
  EXPECT_EQ(Labels(), (std::vector<std::u16string>{u"Ruth Evans"}));

  m_view->ClearSelection(true, false);
  m_palette->OnSelectionChanged(m_view.get(), m_view.get());
  EXPECT_EQ(m_palette->GetScope(), CXFindByPhoto::kActiveSubChart);
  EXPECT_TRUE(Checked(CXFindByPhoto::IDC_ACTIVE_SUBCHART));
  EXPECT_FALSE(Checked(CXFindByPhoto::IDC_SELECTION));
  EXPECT_EQ(Labels(), (std::vector<std::u16string>{u"Helen Carter", u"Ruth Evans"}));
}

TEST_F(FindByPhotoTest, TheListFollowsTheSizeAndCloseShowsOnlyInAFloatingWindowOfItsOwn) {
  m_palette->MoveWindow(CRect(0, 0, 400, 300));
  CRect small;
  m_palette->GetPhotoList().GetWindowRect(&small);
  m_palette->MoveWindow(CRect(0, 0, 460, 360));
  CRect large;
  m_palette->GetPhotoList().GetWindowRect(&large);
  EXPECT_EQ(large.Width() - small.Width(), 60);
  EXPECT_EQ(large.Height() - small.Height(), 60);
  // Not in a docking window: no Close button.
  EXPECT_FALSE(m_palette->GetDlgItem(IDCANCEL)->GetSafeHwnd()->isVisibleTo(m_palette->GetSafeHwnd()));
}

TEST_F(FindByPhotoTest, AHiddenPaletteFillsWhenShownAndAClosedDocumentEmptiesIt) {
  m_palette->ChangeData(m_project.get(), m_root.get(), m_view.get());
  EXPECT_TRUE(Labels().empty());
  EXPECT_TRUE(m_palette->IsRefreshPending());
  m_palette->OnAfterHideShow(true);
  EXPECT_EQ(Labels(), (std::vector<std::u16string>{u"Helen Carter"}));
  EXPECT_FALSE(m_palette->IsRefreshPending());

  m_palette->OnDocumentClosed(m_project.get());
  EXPECT_TRUE(Labels().empty());
  EXPECT_EQ(m_palette->GetImgeList()->GetImageCount(), 0);
  EXPECT_FALSE(m_palette->GetPhotoList().IsWindowEnabled());
  EXPECT_FALSE(m_palette->GetDlgItem(CXFindByPhoto::IDC_ENTIRE_CHART)->IsWindowEnabled());
}

TEST_F(FindByPhotoTest, AChartWithoutPictureFieldsListsNothing) {
  // The photo field goes, and with it the only picture field.
  m_project->ExecuteCommand(XCommand(m_photo.get()));
  Fill();
  EXPECT_FALSE(m_palette->HasPhotoFieldDef());
  EXPECT_TRUE(Labels().empty());
  EXPECT_TRUE(m_palette->GetPhotoList().IsWindowEnabled());
}

}  // namespace find_by_photo_test
