#include "platform/ui/ToolkitNotices.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstring>

namespace {

// Each names one notice by a part of its text.
constexpr const char* kNoise[] = {
    "This plugin does not support propagateSizeHints()",
    "XDG_RUNTIME_DIR not set",
};

QtMessageHandler g_toolkitHandler = nullptr;

bool IsNoise(QtMsgType type, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg && type != QtWarningMsg) return false;
  const QByteArray bytes = text.toUtf8();
  for (const char* part : kNoise)
    if (std::strstr(bytes.constData(), part)) return true;
  return false;
}

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (IsNoise(type, text)) return;
  if (g_toolkitHandler) {
    g_toolkitHandler(type, context, text);
  } else {
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toLocal8Bit().constData());
    std::fflush(stderr);
  }
}

}  // namespace

void AfxFilterToolkitNotices() {
  const QtMessageHandler previous = qInstallMessageHandler(Filter);
  if (previous != Filter) g_toolkitHandler = previous;
}
