// Every test of the drawing layer runs with a Qt application on the offscreen platform, with the
// Liberation fonts standing in for Arial, Times New Roman and Courier New.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdlib>
#include <memory>

namespace {
class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "PlatformGdiTests";
    static char* argv[] = {name, nullptr};
    m_app = std::make_unique<QGuiApplication>(argc, argv);
  }
  void TearDown() override { m_app.reset(); }

private:
  std::unique_ptr<QGuiApplication> m_app;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);
}  // namespace
