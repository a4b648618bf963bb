// The toolkit's notices that only say the machine is no desktop are dropped; its other messages
// reach the handler that was there before.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

#include "platform/ui/ToolkitNotices.h"

namespace {

std::vector<std::string> g_passed;

void Record(QtMsgType, const QMessageLogContext&, const QString& text) { g_passed.push_back(text.toStdString()); }

TEST(ToolkitNotices, OnlyTheDesktopNoticesAreDropped) {
  const QtMessageHandler kept = qInstallMessageHandler(Record);
  AfxFilterToolkitNotices();
  g_passed.clear();
  qWarning("This plugin does not support propagateSizeHints()");
  qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'");
  qWarning("QPainter::begin: Paint device returned engine == 0, type: 3");
  qDebug("propagateSizeHints was asked for");
  qInstallMessageHandler(kept);
  EXPECT_EQ(g_passed, (std::vector<std::string>{"QPainter::begin: Paint device returned engine == 0, type: 3",
                                                 "propagateSizeHints was asked for"}));
}

}  // namespace
