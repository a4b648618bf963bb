// One Qt application for the whole test program, on the offscreen platform (unless pictures for
// a person are asked for on a display), so that pictures, text and rich text lay out and draw
// with the installed fonts.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

namespace {

class QtAppEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    // Pictures for a person (ZT_VIEW_PICTURES) draw on the display the environment names.
    if (qEnvironmentVariableIsEmpty("ZT_VIEW_PICTURES") || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ZentaraTests";
    static char* argv[] = {name, nullptr};
    m_app = std::make_unique<QGuiApplication>(argc, argv);
  }
  void TearDown() override { m_app.reset(); }

private:
  std::unique_ptr<QGuiApplication> m_app;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

}  // namespace
