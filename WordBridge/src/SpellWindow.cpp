// The spelling window: the text with the misspelt word marked, the suggestions and the answers.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "WordBridge/WordBridge.h"
#include "WordStrings.h"

namespace {

CSpellWindowScript* g_script = nullptr;

QString toQt(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }
CString fromQt(const QString& text) {
  return CString(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
}

SpellAnswer askWindow(const CSpellQuestion& question, CString& replacement) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return SpellAnswer::Cancel;
  QDialog window(QApplication::activeWindow());
  window.setObjectName("SpellingWindow");
  // The word in question, for the programs that drive the window.
  window.setProperty("misspelt", toQt(question.text.Mid(question.start, question.length)));
  window.setWindowTitle(toQt(WordString(IDS_SPELL_TITLE)));
  auto* grid = new QGridLayout(&window);

  grid->addWidget(new QLabel(toQt(WordString(IDS_SPELL_NOT_IN_DICTIONARY)).remove('&')), 0, 0);
  auto* text = new QTextEdit;
  text->setObjectName("SpellingText");
  text->setReadOnly(true);
  const QString all = toQt(question.text);
  text->setHtml(all.left(question.start).toHtmlEscaped().replace('\n', "<br>") + "<b><font color=\"red\">" +
                all.mid(question.start, question.length).toHtmlEscaped() + "</font></b>" +
                all.mid(question.start + question.length).toHtmlEscaped().replace('\n', "<br>"));
  grid->addWidget(text, 1, 0);

  auto* changeTo = new QLineEdit(toQt(replacement));
  changeTo->setObjectName("SpellingChangeTo");
  grid->addWidget(changeTo, 2, 0);
  auto* label = new QLabel(toQt(WordString(IDS_SPELL_SUGGESTIONS)));
  grid->addWidget(label, 3, 0);
  auto* list = new QListWidget;
  list->setObjectName("SpellingSuggestions");
  label->setBuddy(list);
  for (const CString& suggestion : question.suggestions) list->addItem(toQt(suggestion));
  if (list->count()) list->setCurrentRow(0);
  QObject::connect(list, &QListWidget::currentTextChanged, changeTo, &QLineEdit::setText);
  grid->addWidget(list, 4, 0);

  auto* buttons = new QVBoxLayout;
  SpellAnswer answer = SpellAnswer::Cancel;
  auto add = [&](UINT id, SpellAnswer value, const char* name) {
    auto* button = new QPushButton(toQt(WordString(id)));
    button->setObjectName(name);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, &window, [&window, &answer, value] {
      answer = value;
      window.done(value == SpellAnswer::Cancel ? QDialog::Rejected : QDialog::Accepted);
    });
    buttons->addWidget(button);
    return button;
  };
  add(IDS_SPELL_IGNORE_ONCE, SpellAnswer::IgnoreOnce, "SpellingIgnoreOnce");
  add(IDS_SPELL_IGNORE_ALL, SpellAnswer::IgnoreAll, "SpellingIgnoreAll");
  add(IDS_SPELL_ADD, SpellAnswer::AddToDictionary, "SpellingAdd");
  add(IDS_SPELL_CHANGE, SpellAnswer::Change, "SpellingChange")->setDefault(true);
  add(IDS_SPELL_CHANGE_ALL, SpellAnswer::ChangeAll, "SpellingChangeAll");
  buttons->addStretch();
  add(IDS_SPELL_CANCEL, SpellAnswer::Cancel, "SpellingCancel");
  grid->addLayout(buttons, 0, 1, 5, 1);

  if (window.exec() != QDialog::Accepted) return SpellAnswer::Cancel;
  replacement = fromQt(changeTo->text());
  return answer;
}

}  // namespace

CSpellWindowScript::CSpellWindowScript(Answer answer) : m_answer(std::move(answer)), m_outer(g_script) {
  g_script = this;
}

CSpellWindowScript::~CSpellWindowScript() { g_script = m_outer; }

SpellAnswer CSpellWindowScript::Ask(const CSpellQuestion& question, CString& replacement) {
  if (g_script) return g_script->m_answer(question, replacement);
  return askWindow(question, replacement);
}
