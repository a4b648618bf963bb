// Another program holding the X clipboard: clipboard_holder <mime-type> <file> offers the file's
// bytes under that type, prints "held" once the clipboard is its own, and keeps it until it is
// ended or its display goes away.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication qt(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: clipboard_holder <mime-type> <file>\n");
    return 2;
  }
  QFile file(QString::fromLocal8Bit(argv[2]));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "clipboard_holder: cannot read %s\n", argv[2]);
    return 2;
  }
  auto* data = new QMimeData;
  data->setData(QString::fromLocal8Bit(argv[1]), file.readAll());
  QGuiApplication::clipboard()->setMimeData(data);
  if (!QGuiApplication::clipboard()->ownsClipboard()) {
    std::fprintf(stderr, "clipboard_holder: the display did not give the clipboard\n");
    return 1;
  }
  std::puts("held");
  std::fflush(stdout);
  return qt.exec();
}
