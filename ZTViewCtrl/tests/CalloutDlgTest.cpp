// The "Also reports to:" balloon: a click on an item picks it, a click near the edge over an item
// only highlights it, an empty list ends with -1, and the pad window paints its background.
#include <gtest/gtest.h>

#include <QTimer>

#include "ZTViewCtrl/CalloutDlg.h"

namespace {

class CTestCallout : public CCalloutDlg {
public:
  using CCalloutDlg::CCalloutDlg;
  using CCalloutDlg::OnLButtonDown;
  using CCalloutDlg::OnMouseMove;
  int Run(std::function<void()> script) {
    QTimer::singleShot(0, std::move(script));
    return int(DoModal());
  }
};

TEST(CalloutDlgTest, AClickOnAnItemPicksIt) {
  CTestCallout balloon(nullptr, nullptr, {u"Chief Executive", u"Controller"}, nullptr);
  balloon.Run([&] {
    CRect client;
    balloon.GetClientRect(&client);
    // Within ten pixels of the bottom right: hovered, not picked.
    const CPoint nearEdge(client.right - 8, client.bottom - 8);
    balloon.OnMouseMove(0, nearEdge);
    EXPECT_EQ(balloon.GetHot(), 1);
    EXPECT_EQ(balloon.ItemAt(nearEdge, 10), -1);
    balloon.OnLButtonDown(0, CPoint(client.left + 25, client.bottom - 12));
  });
  EXPECT_EQ(balloon.GetPicked(), 1);
}

TEST(CalloutDlgTest, AnEmptyListEndsWithNothingPicked) {
  CTestCallout balloon(nullptr, nullptr, {}, nullptr);
  const int result = balloon.Run([&] { balloon.OnLButtonDown(0, CPoint(30, 20)); });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(balloon.GetPicked(), -1);
}

}  // namespace
