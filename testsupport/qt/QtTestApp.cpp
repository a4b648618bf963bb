// One Qt application for the whole test program, on the offscreen platform, so that pictures,
// text and rich text lay out and draw with the installed fonts.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

namespace {

class QtAppEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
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
