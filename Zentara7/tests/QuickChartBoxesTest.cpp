// The Quick Chart panel's box toolkit: placement, hit tests, links, the group's click rule, hover
// tracking and the font table, on boxes with no window.
#include <gtest/gtest.h>

#include "platform/ui/Messages.h"
#include "quickchart/QChBoxManager.h"

using namespace UIQCPanel;

namespace {

class Recording : public IQChBoxManager {
public:
  void InvalidateRegion(const QRegion& region) override { invalid += region; }
  QRegion invalid;
};
using RecordingManager = vlx::CScopedObj<Recording>;

// Passes the mouse on to its parents as a button does, and keeps what the group tells it.
class Member : public IQChBox {
public:
  using IQChBox::IQChBox;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == 513 || message == 514 || message == QCM_MOUSELEFT || message == QCM_MOUSEENTERED) {
      Notify(message, wParam, lParam);
      return 1;
    }
    if (message >= QCM_RELEASED && message <= QCM_DISARMED) got.push_back(message);
    return IQChBox::OnMessage(message, wParam, lParam);
  }
  std::vector<UINT> got;
};

RECT Placed(IQChBox* box, RECT r, WPARAM flags = 0) {
  box->OnMessage(QCM_PLACE, flags, reinterpret_cast<LPARAM>(&r));
  return r;
}

LRESULT At(IQChBox* box, UINT message, int x, int y, WPARAM keys = 0) {
  return box->OnMessage(message, keys, MAKEPOINTLPARAM(x, y));
}

TEST(QuickChartBoxes, PlacementFollowsLimitsAndAlignment) {
  struct Case {
    DWORD alignment;
    POINT max, min;
    WPARAM flags;
    RECT expected;
  } cases[] = {
      {0, {100, 20}, {10, 5}, 0, {10, 10, 110, 30}},                   // kept at its maximum, top-left
      {QCA_RIGHT | QCA_BOTTOM, {100, 20}, {10, 5}, 0, {110, 90, 210, 110}},
      {QCA_HCENTER | QCA_VCENTER, {101, 21}, {10, 5}, 0, {59, 49, 160, 70}},  // half the room, truncated
      {0, {300, 300}, {250, 150}, 0, {10, 10, 260, 160}},              // the minimum exceeds the room
      {QCA_RIGHT, {300, 300}, {250, 150}, 0, {-40, 10, 210, 160}},
      {QCA_FIXED, {100, 20}, {10, 5}, 0, {0, 0, 5, 5}},                // not moved without force
      {QCA_FIXED, {100, 20}, {10, 5}, QCP_FORCE, {10, 10, 110, 30}},
  };
  for (const Case& c : cases) {
    RecordingManager manager;
    XPtr<IQChBox> box(new IQChBox(&manager));
    box->SetLimits({0, 0}, {5, 5});
    Placed(box, {0, 0, 5, 5}, QCP_FORCE);
    box->SetLimits(c.min, c.max);  // either corner order
    box->SetAlignment(c.alignment);
    manager.invalid = QRegion();
    const RECT got = Placed(box, {10, 10, 210, 110}, c.flags);
    EXPECT_EQ(got, c.expected) << "alignment " << c.alignment;
    RECT now;
    box->GetRect(&now);
    EXPECT_EQ(now, c.expected);
    if (c.expected != RECT{0, 0, 5, 5}) {
      EXPECT_TRUE(manager.invalid.contains(QRect(0, 0, 5, 5)));
      EXPECT_TRUE(manager.invalid.contains(ToQRect(c.expected)));
    }
  }
  // Without notification the box is only measured.
  XPtr<IQChBox> box(new IQChBox());
  RECT r{0, 0, 50, 50};
  box->SetLimits({0, 0}, {20, 20});
  EXPECT_TRUE(box->Place(&r, &r, false));
  EXPECT_EQ(r, (RECT{0, 0, 20, 20}));
  box->GetRect(&r);
  EXPECT_EQ(r, RECT{});
}

TEST(QuickChartBoxes, HitTestsAnswerMinusOneOverAChildAndClipToTheParents) {
  XPtr<IQChBox> parent(new IQChBox()), child(new IQChBox()), outside(new IQChBox());
  Placed(parent, {0, 0, 100, 100});
  Placed(child, {10, 10, 30, 30});
  Placed(outside, {90, 90, 150, 150});
  EXPECT_TRUE(parent->AddChild(child));
  EXPECT_FALSE(parent->AddChild(child));
  EXPECT_TRUE(outside->AttachTo(parent));
  EXPECT_TRUE(child->HasParent(parent));

  EXPECT_EQ(At(parent, QCM_HITTEST, 50, 50), 1);
  EXPECT_EQ(At(parent, QCM_HITTEST, 15, 15), -1);
  EXPECT_EQ(At(parent, QCM_HITTEST, 100, 50), 0);
  // The part of a child outside its parent is not there.
  EXPECT_EQ(At(outside, QCM_HITTEST, 95, 95), 1);
  EXPECT_EQ(At(outside, QCM_HITTEST, 120, 120), 0);
  RECT bounds;
  ASSERT_TRUE(outside->GetVisibleBounds(&bounds, false));
  EXPECT_EQ(bounds, (RECT{90, 90, 100, 100}));

  EXPECT_TRUE(parent->RemoveChild(outside));
  EXPECT_FALSE(parent->RemoveChild(outside));
  EXPECT_EQ(At(outside, QCM_HITTEST, 120, 120), 1);
  parent->Destroy();
}

TEST(QuickChartBoxes, DestroyingTheRootFreesTheWholeTree) {
  RecordingManager manager;
  IQChBox* leaf = nullptr;
  {
    XPtr<IQChBox> root(new IQChBox(&manager));
    XPtr<IQChBox> middle(new CQChGroup(&manager));
    XPtr<Member> member(new Member(&manager));
    leaf = member.get();
    root->AddChild(middle);
    middle->AddChild(member);
    root->AddChild(member);  // a box may have several parents
    At(member, 513, 0, 0, 1);  // the group now holds the member as pressed and armed
    EXPECT_EQ(manager.IsLive(leaf), true);
    root->Destroy();
    EXPECT_TRUE(member->Parents().empty());
    EXPECT_TRUE(root->Children().empty());
  }
  EXPECT_FALSE(manager.IsLive(leaf));
}

TEST(QuickChartBoxes, TheGroupClicksOnlyWhenPressAndReleaseMeetOnOneMember) {
  RecordingManager manager;
  XPtr<CQChGroup> group(new CQChGroup(&manager));
  XPtr<Member> a(new Member(&manager)), b(new Member(&manager));
  group->AddChild(a);
  group->AddChild(b);
  auto clicks = [](Member* m) { return std::count(m->got.begin(), m->got.end(), QCM_CLICK); };

  At(a, 513, 0, 0, 1);
  EXPECT_EQ(a->got, (std::vector<UINT>{QCM_PRESSED, QCM_ARMED}));
  At(a, 514, 0, 0);
  EXPECT_EQ(clicks(a), 1);
  EXPECT_EQ(a->got.back(), QCM_DISARMED);
  EXPECT_EQ(group->Armed(), nullptr);

  // Down on a, up on b: no click anywhere.
  At(a, 513, 0, 0, 1);
  At(b, 514, 0, 0);
  EXPECT_EQ(clicks(a) + clicks(b), 1);

  // Out of a and back with the button held: disarmed, armed again, and the release clicks.
  a->got.clear();
  At(a, 513, 0, 0, 1);
  At(a, QCM_MOUSELEFT, 0, 0, 1);
  At(a, QCM_MOUSEENTERED, 0, 0, 1);
  At(a, 514, 0, 0);
  EXPECT_EQ(a->got, (std::vector<UINT>{QCM_RELEASED, QCM_PRESSED, QCM_DISARMED, QCM_ARMED, QCM_DISARMED, QCM_ARMED,
                                       QCM_CLICK, QCM_DISARMED}));

  // Released outside: the next entry without the button drops the arming.
  At(a, 513, 0, 0, 1);
  At(a, QCM_MOUSELEFT, 0, 0, 1);
  At(b, QCM_MOUSEENTERED, 0, 0, 0);
  EXPECT_EQ(group->Armed(), nullptr);
  At(a, 514, 0, 0);
  EXPECT_EQ(clicks(a), 1);
  group->Destroy();
}

TEST(QuickChartBoxes, HoverCountsAParentAsLeftWhileThePointerIsOnAChild) {
  struct Spy : IQChBox {
    std::vector<UINT> seen;
    LRESULT OnMessage(UINT m, WPARAM w, LPARAM l) override {
      if (m == QCM_NOTIFY) seen.push_back(reinterpret_cast<const QChNotify*>(l)->code);
      return IQChBox::OnMessage(m, w, l);
    }
  };
  RecordingManager manager;
  Placed(&manager, {0, 0, 200, 200});
  XPtr<Member> section(new Member(&manager)), button(new Member(&manager));
  Placed(section, {0, 0, 100, 100});
  Placed(button, {10, 10, 40, 40});
  manager.AddChild(section);
  section->AddChild(button);
  XPtr<Spy> spy(new Spy());
  Placed(spy, {0, 0, 200, 200});
  section->AttachTo(spy);
  manager.TrackHover(section, QCH_ENTER | QCH_LEAVE);

  At(&manager, 512, 50, 50);
  At(&manager, 512, 20, 20);  // over the button
  At(&manager, 512, 60, 60);
  At(&manager, 512, 150, 150);
  EXPECT_EQ(spy->seen, (std::vector<UINT>{QCM_MOUSEENTERED, QCM_MOUSELEFT, QCM_MOUSEENTERED, QCM_MOUSELEFT}));
  // Only the boxes that asked hear of it.
  manager.TrackHover(section, QCH_LEAVE);
  At(&manager, 512, 50, 50);
  At(&manager, 675, 0, 0);
  EXPECT_EQ(spy->seen.size(), 5u);
  EXPECT_EQ(spy->seen.back(), QCM_MOUSELEFT);
  manager.Destroy();
  spy->Destroy();
}

TEST(QuickChartBoxes, TextFontsAndLimitsThroughMessages) {
  RecordingManager manager;
  XPtr<IQChBox> box(new IQChBox(&manager));
  EXPECT_EQ(box->OnMessage(12, 0, reinterpret_cast<LPARAM>(u"Add Manager")), 1);
  EXPECT_EQ(box->OnMessage(14, 0, 0), 11);
  WCHAR buffer[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(box->OnMessage(13, 4, reinterpret_cast<LPARAM>(buffer)), 3);
  EXPECT_EQ(std::u16string(buffer), u"Add");

  LOGFONTW verdana{};
  std::char_traits<char16_t>::copy(verdana.lfFaceName, u"Verdana", 8);
  verdana.lfHeight = -11;
  verdana.lfWeight = 400;
  LOGFONTW bold = verdana;
  bold.lfWeight = 600;
  EXPECT_EQ(box->GetFontId(), -1);
  EXPECT_EQ(box->OnMessage(QCM_REGISTERFONT, 0, reinterpret_cast<LPARAM>(&verdana)), 1);
  EXPECT_EQ(box->GetFontId(), 0);
  EXPECT_EQ(manager.RegisterFont(bold), 1);
  EXPECT_EQ(manager.RegisterFont(verdana), 0);
  XPtr<IQChBox> loose(new IQChBox());
  EXPECT_EQ(loose->OnMessage(QCM_REGISTERFONT, 0, reinterpret_cast<LPARAM>(&verdana)), 0);
  EXPECT_EQ(loose->GetFontId(), -1);
}

}  // namespace
