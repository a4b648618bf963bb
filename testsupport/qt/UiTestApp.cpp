// One Qt application for the whole test program on the offscreen platform (or, for pictures a
// person looks at, the display the environment names), with the Fusion style, the Liberation
// fonts and 96 dpi, so that windows and text measure the same on every machine.
// Boxes nobody scripted and modal loops that do not end fail the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMode.h"
#include "TestRun.h"
#include "qt/ModalWatchdog.h"

void WatchModalLoops() {
  AfxSetModalWatchdog(30000, [](const CString& what) {
    ADD_FAILURE() << "a modal loop ran on: " << ToUtf8(std::u16string_view(what.GetString(), what.GetLength()));
  });
}

namespace {

class CUiEnvironment : public ::testing::Environment {
public:
  void SetUp() override { WatchModalLoops(); }
};

}  // namespace

int main(int argc, char** argv) {
  // Pictures for a person (ZT_VIEW_PICTURES) show on the display the environment names, such as
  // xcb under Xvfb; every other run stays offscreen. Boxes and modal loops behave the same on both.
  if (qEnvironmentVariableIsEmpty("ZT_VIEW_PICTURES") || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_FONT_DPI", "96");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication::setStyle("Fusion");
  QApplication app(argc, argv);
  QApplication::setFont(QFont("Liberation Sans", 8));
  AfxSetUiMode(EUiMode::Batch);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new CUiEnvironment);
  // A box that no test scripted is a failure; its default answer lets the test go on.
  CMessageBoxScript unexpected([](const MessageBoxRequest& request) {
    ADD_FAILURE() << "unexpected message box: "
                  << ToUtf8(std::u16string_view(request.text.GetString(), request.text.GetLength()));
    return MessageBoxDefaultAnswer(request.type);
  });
  return RunAllTestsForCTest();
}
