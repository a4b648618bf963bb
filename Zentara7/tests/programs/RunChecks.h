#pragma once
// What the program runs share: checks that count their failures ("FAIL <what>" on stderr),
// synthetic keys to the focused window, the answer to a file dialog or another modal window, what a box shows, and
// pictures of the main window saved into the folder ZT_VIEW_PICTURES names.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ZTChart/elements/content/CComparer.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Wnd.h"
#include "vlx/XChPosition.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace runchecks {

inline int g_failures = 0;

inline void Check(bool ok, const std::string& what) {
  if (ok) return;
  ++g_failures;
  std::fprintf(stderr, "FAIL %s\n", what.c_str());
}

inline void Pump() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Runs the events until `done` answers true or the time has passed; what `done` last answered.
inline bool WaitUntil(const std::function<bool()>& done, int milliseconds = 30000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 50);
  return done();
}

// A key as the user types it: to the window that has the focus.
inline void Key(QWidget* fallback, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
  Pump();
}

// Answers the next file dialog that shows with the path, as a user types it and presses OK.
class CFileDialogAnswer {
public:
  explicit CFileDialogAnswer(const std::filesystem::path& path) {
    QObject::connect(&m_poll, &QTimer::timeout, [this, path] {
      auto* dialog = dynamic_cast<CFileDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!dialog || !dialog->GetSafeHwnd()->isVisible()) return;
      m_poll.stop();
      dialog->GetDlgItem(IDC_FD_NAME)->SetWindowText(CString(path.u16string().c_str()));
      dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    m_poll.start(10);
  }

private:
  QTimer m_poll;
};

// Hands the next modal window of that title, once it shows, to `answer`.
class CModalAnswer {
public:
  CModalAnswer(const QString& title, std::function<void(CWnd&)> answer) {
    QObject::connect(&m_poll, &QTimer::timeout, [this, title, answer] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible() || modal->windowTitle() != title) return;
      m_poll.stop();
      ++answered;
      answer(*CWnd::FromHandle(modal));
    });
    m_poll.start(20);
  }
  int answered = 0;

private:
  QTimer m_poll;
};

inline std::u16string FieldText(XChField* field) {
  XPtr<XChFieldVal> value;
  XVariant text;
  if (!field || !field->GetFieldVal(&value) || !GetFieldValDisplayValue(value.get(), text, false)) return {};
  return text.Tag() == XVariant::kText ? std::u16string(text.GetText()) : std::u16string();
}

inline std::u16string ValueText(XChFieldVal* value) {
  XVariant text;
  if (!value || !GetFieldValDisplayValue(value, text, false)) return {};
  return text.Tag() == XVariant::kText ? std::u16string(text.GetText()) : std::u16string();
}

// Whether the box of that id shows the text in one of its fields or its office's or person's.
inline bool BoxShows(XProject* project, LONG positionId, const std::u16string& text) {
  struct Search {
    LONG position;
    const std::u16string& text;
    bool found = false;
  } search{positionId, text};
  project->ForEachPosition(
      [](XChPosition* box, void* context) {
        auto* wanted = static_cast<Search*>(context);
        if (box->GetId() != wanted->position) return;
        XPtr<XIterator> fields, officeValues, personValues;
        box->EnumFields(&fields);
        for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && item;)
          if (auto* field = dynamic_cast<XChField*>(item.get()); field && FieldText(field).find(wanted->text) != std::u16string::npos) wanted->found = true;
        XPtr<XChOffice> office;
        XPtr<XChPerson> person;
        if (box->GetOffice(&office) && office) {
          office->EnumFieldVals(&officeValues);
          if (office->GetPerson(&person) && person) person->EnumFieldVals(&personValues);
        }
        for (XIterator* values : {officeValues.get(), personValues.get()})
          for (XPtr<vlx::XObj> item; values && values->GetNext(&item) && item;)
            if (ValueText(dynamic_cast<XChFieldVal*>(item.get())).find(wanted->text) != std::u16string::npos) wanted->found = true;
      },
      &search);
  return search.found;
}

// What a shell command prints.
inline std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// Accepts the Print dialog as it opens.
class CPrintDialogAnswer {
public:
  CPrintDialogAnswer() {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      QWidget* shown = QApplication::activeModalWidget();
      if (accepted || !shown || !shown->isVisible() || shown->windowTitle() != "Print") return;
      for (QPushButton* button : shown->findChildren<QPushButton*>())
        if (button->text() == "OK") {
          accepted = true;
          button->click();
          return;
        }
    });
    m_poll.start(20);
  }
  bool accepted = false;

private:
  QTimer m_poll;
};

class CPictures {
public:
  CPictures() {
    if (const char* folder = std::getenv("ZT_VIEW_PICTURES"); folder && *folder) m_folder = folder;
  }
  // The main window as it shows now; saved when pictures are asked for.
  QImage Take(CWnd& frame, const char* name) const {
    Pump();
    const QImage shown = frame.GetSafeHwnd()->grab().toImage();
    if (!m_folder.empty()) {
      std::filesystem::create_directories(m_folder);
      Check(shown.save(QString::fromStdString((m_folder / name).string())), std::string("save ") + name);
    }
    return shown;
  }

private:
  std::filesystem::path m_folder;
};

}  // namespace runchecks
