// The Quick Chart panel's buttons: states, their fonts and colours, the hover fade, the click
// through a group and the picture buttons' sizes.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Messages.h"
#include "QuickChartHost.h"
#include "quickchart/QCBoxManager.h"
#include "quickchart/QChButton.h"
#include "quickchart/QChTimers.h"
#include "res/MainResources.h"

using namespace UIQCPanel;

namespace {


class QuickChartButtons : public ::testing::Test {
protected:
  ~QuickChartButtons() override { manager.Destroy(); }
  XPtr<CQChPicButton> Button(DWORD style) {
    XPtr<CQChPicButton> button(new CQChPicButton(&manager, QImage(32, 32, QImage::Format_RGB32)));
    button->SetStyle(style);
    manager.AddChild(button);
    return button;
  }
  QuickChartHost host;
  vlx::CScopedObj<CQCBoxManager> manager{&host};
};

TEST_F(QuickChartButtons, HoverFadesTheFrameInAndOutOverSixTicks) {
  XPtr<CQChPicButton> button = Button(0x340001);
  button->SetDescription(4);
  button->Enable(true);
  auto run = [&] { return host.Run([&] { return button->GetFade(); }); };
  button->OnMessage(QCM_MOUSEENTERED, 0, 0);
  EXPECT_TRUE(button->IsHot());
  EXPECT_EQ(host.shown, std::vector<int>{4});
  EXPECT_EQ(run(), (std::vector<int>{0, 50, 100, 150, 200, 250, 255}));
  button->OnMessage(QCM_MOUSELEFT, 0, 0);
  EXPECT_EQ(run(), (std::vector<int>{255, 205, 155, 105, 55, 5, 0}));
  // A disabled button does not light up.
  button->Enable(false);
  button->OnMessage(QCM_MOUSEENTERED, 0, 0);
  EXPECT_EQ(run(), (std::vector<int>{0, 0}));
}

TEST_F(QuickChartButtons, StatesPickTheFontAndColourOfTheirTextClass) {
  XPtr<CQChPicButton> text = Button(0x340001), pictureOnly = Button(0x111001);
  pictureOnly->SetTextColor(RGB(0, 0, 0));
  struct Case {
    bool enabled, hot, armed;
    DWORD state;
    COLORREF colour;
    LONG weight;
    bool underlined;
  } cases[] = {
      {false, true, true, CQChButton::kDisabled, RGB(160, 160, 160), 400, false},
      {true, false, false, CQChButton::kNormal, RGB(0, 100, 172), 400, false},
      {true, true, false, CQChButton::kHot, RGB(0, 100, 172), 500, true},
      {true, true, true, CQChButton::kArmed, RGB(50, 50, 50), 500, true},
  };
  for (const Case& c : cases) {
    text->Enable(c.enabled);
    text->SetHot(c.hot);
    text->OnMessage(c.armed ? QCM_ARMED : QCM_DISARMED, 1, 0);
    EXPECT_EQ(text->GetState(), c.state);
    EXPECT_EQ(text->GetTextColor(), c.colour);
    const LOGFONTW* font = manager.GetFontDescription(text->GetFontId());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->lfWeight, c.weight);
    EXPECT_EQ(bool(font->lfUnderline), c.underlined);
    EXPECT_EQ(font->lfHeight, -11);  // 8 points at 96 pixels an inch
    EXPECT_EQ(std::u16string_view(font->lfFaceName), u"Verdana");
    // A class without an entry keeps the box's own font and colour.
    pictureOnly->Enable(c.enabled);
    EXPECT_EQ(pictureOnly->GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(pictureOnly->GetFontId(), -1);
  }
}

TEST_F(QuickChartButtons, AClickNeedsAnEnabledButtonPressedAndReleasedOnIt) {
  XPtr<IQChLayout> section(new IQChLayout(&manager));
  XPtr<IQChBox> group(new CQChGroup(&manager));
  section->AddChild(group);
  XPtr<CQChPicButton> button = Button(0x340001);
  group->AddChild(button);
  std::vector<UINT> sent;
  button->SetCommand(1071, 7, 8);
  button->SetHandler([&](CQChButton* b, UINT message, WPARAM w, LPARAM l) {
    EXPECT_EQ(b, button.get());
    EXPECT_EQ(w, 7u);
    EXPECT_EQ(l, 8);
    sent.push_back(message);
    return LRESULT(1);
  });
  auto click = [&] {
    button->OnMessage(513, 1, 0);
    button->OnMessage(514, 0, 0);
  };
  click();
  EXPECT_TRUE(sent.empty());  // buttons start disabled
  EXPECT_FALSE(button->IsPushed());
  button->Enable(true);
  click();
  EXPECT_EQ(sent, std::vector<UINT>{1071});
  EXPECT_TRUE(button->IsPushed());
  while (host.timers.Running()) host.timers.Tick();
  section->Destroy();
}

TEST_F(QuickChartButtons, PictureButtonsTakeTheSizeOfTheirContent) {
  XPtr<CQChPicButton> insert = Button(0x111001), remove = Button(0x311001), beside = Button(0x340001);
  for (IQChBox* b : {insert.get(), remove.get()}) b->SetLimits({32, 32}, {32, 32});
  remove->OnMessage(12, 0, reinterpret_cast<LPARAM>(u"Delete"));
  SIZE max, min;
  insert->GetLimits(&max, &min);
  EXPECT_EQ(max, (SIZE{44, 44}));
  EXPECT_EQ(min, max);

  RECT text{0, 0, 1000, 1000};
  QChDrawText(nullptr, manager.GetFont(remove->GetFontId()), 0, u"Delete", &text, QCT_MEASURE);
  remove->GetLimits(&max, &min);
  EXPECT_EQ(max.cx, std::max<LONG>(36, text.right - text.left) + 8);
  EXPECT_EQ(max.cy, 48 + (text.bottom - text.top));

  // Text beside a 16-pixel picture: placed 6 pixels right of it.
  beside->SetLimits({0, 0}, {100, 20});
  beside->OnMessage(12, 0, reinterpret_cast<LPARAM>(u"Left"));
  const CQChPicButton::Layout layout = beside->LayOut(RECT{10, 10, 110, 30}, false);
  EXPECT_EQ(layout.picture, (RECT{14, 14, 30, 30}));
  EXPECT_EQ(layout.text.left, 36);
}

TEST(QuickChartPictures, TheProgramHoldsEveryPictureThePanelDraws) {
  GetMainResources();
  const struct {
    UINT id;
    int width, height;
  } pictures[] = {{766, 1, 24},    {767, 1, 716},   {14032, 32, 32}, {14034, 32, 32}, {14035, 16, 16},
                  {14036, 16, 16}, {14037, 16, 16}, {14038, 16, 16}, {14039, 16, 16}, {14040, 16, 16},
                  {743, 16, 16},   {744, 16, 16},   {745, 16, 16},   {746, 16, 16}};
  for (const auto& picture : pictures) {
    QImage image;
    ASSERT_TRUE(LoadResourceImage(nullptr, MAKEINTRESOURCEW(picture.id), RT_BITMAP, image)) << picture.id;
    EXPECT_EQ(image.size(), QSize(picture.width, picture.height)) << picture.id;
  }
}

}  // namespace

namespace {

TEST(QuickChartCaption, DrawsItsTextureOutlineAndTitleUnlessToldNotToPaint) {
  QuickChartHost host;
  vlx::CScopedObj<CQCBoxManager> manager{&host};
  QImage strip(1, 24, QImage::Format_RGB32);
  strip.fill(QColor(100, 150, 200));
  XPtr<CQChCaption> caption(new CQChCaption(&manager, strip));
  caption->SetStyle(QCS_VISIBLE);
  caption->SetLimits({5, 5}, {6, 6});
  SIZE max, min;
  caption->GetLimits(&max, &min);
  EXPECT_EQ(max, (SIZE{65535, 65535}));
  EXPECT_EQ(min, (SIZE{0, 0}));
  RECT r{10, 10, 110, 30};
  caption->OnMessage(QCM_PLACE, 0, reinterpret_cast<LPARAM>(&r));
  caption->OnMessage(12, 0, reinterpret_cast<LPARAM>(u"Add"));

  auto painted = [&] {
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter g(&image);
    caption->OnMessage(15, 0, reinterpret_cast<LPARAM>(&g));
    g.end();
    return image;
  };
  const QImage image = painted();
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::black));              // outside
  EXPECT_EQ(image.pixelColor(10, 20), QColor(Qt::white));            // the outline
  EXPECT_EQ(image.pixelColor(100, 25), QColor(100, 150, 200));       // the texture
  bool title = false;  // some pixel of the title is darker than the texture
  for (int y = 11; y < 29 && !title; ++y)
    for (int x = 11; x < 40 && !title; ++x) title = image.pixelColor(x, y).red() < 80;
  EXPECT_TRUE(title);
  caption->AddStyle(QCS_NOPAINT);
  EXPECT_EQ(painted().pixelColor(100, 25), QColor(Qt::black));
  manager.Destroy();
}

}  // namespace
