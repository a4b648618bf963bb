#include "platform/ui/Menu.h"
#include "platform/ui/MenuHook.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QWidgetAction>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "ModalLoop.h"
#include "OwnerDrawnGrid.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

namespace {
QString MenuText(LPCWSTR text) { return text ? QString::fromUtf16(text) : QString(); }

void SetDrawFlags(QAction* action, UINT flags) {
  action->setProperty(kOwnerDrawnItem, bool(flags & MF_OWNERDRAW));
  action->setProperty(kColumnBreakItem, bool(flags & MF_MENUBARBREAK));
}

// An owner-drawn item takes no room among the menu's items: the menu's grid shows it. (A hidden
// item would not do: Qt disables it.)
QAction* OwnerDrawnItem(QMenu* menu) {
  auto* item = new QWidgetAction(menu);
  auto* room = new QWidget;
  room->setFixedSize(0, 0);
  item->setDefaultWidget(room);
  return item;
}

bool IsOwnerDrawn(const QAction* action) { return action->property(kOwnerDrawnItem).toBool(); }

// A command item of the menu, not yet placed in it.
QAction* CommandItem(QMenu* menu, UINT flags, UINT_PTR id, LPCWSTR text) {
  QAction* action = flags & MF_OWNERDRAW ? OwnerDrawnItem(menu) : new QAction(menu);
  action->setText(MenuText(text));
  action->setData(QVariant::fromValue(uint(id)));
  action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
  action->setCheckable(flags & MF_CHECKED);
  action->setChecked(flags & MF_CHECKED);
  SetDrawFlags(action, flags);
  return action;
}
// The highlighted item's prompt in the main window's status bar; 0 gives the idle message.
void ShowPrompt(UINT id) {
  CWnd* main = AfxGetMainWnd();
  if (main && main->GetSafeHwnd()) main->SendMessage(WM_SETMESSAGESTRING, id ? id : AFX_IDS_IDLEMESSAGE);
}

const CMenuPressHook::Handler* g_pressHook = nullptr;

// Hands the presses that reach a showing menu, its own or outside it, to the installed hook.
class CPressFilter : public QObject {
public:
  explicit CPressFilter(QMenu* menu) : m_menu(menu) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress || !g_pressHook) return false;
    auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton) return false;
    const QPoint at = press->globalPosition().toPoint();
    if (!(*g_pressHook)(POINT{at.x(), at.y()})) return false;
    m_menu->close();
    return true;
  }

private:
  QMenu* m_menu;
};
}  // namespace

CMenuPressHook::CMenuPressHook(Handler handler) : m_handler(std::move(handler)) {
  if (g_pressHook || !m_handler) return;
  g_pressHook = &m_handler;
  m_installed = true;
}

CMenuPressHook::~CMenuPressHook() {
  if (m_installed) g_pressHook = nullptr;
}

const CMenuPressHook::Handler* CMenuPressHook::Current() { return g_pressHook; }

CMenu::CMenu() = default;
CMenu::~CMenu() = default;

BOOL CMenu::CreatePopupMenu() {
  if (m_menu) return FALSE;
  m_menu = std::make_unique<QMenu>();
  return TRUE;
}

BOOL CMenu::LoadMenu(UINT id) {
  if (m_menu) return FALSE;
  const LPCWSTR name = MAKEINTRESOURCEW(id);
  HMODULE module = AfxFindResourceHandle(name, RT_MENU);
  HRSRC resource = module ? FindResource(module, name, RT_MENU) : nullptr;
  if (!resource) return FALSE;
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
  const QStringList lines = QString::fromUtf8(bytes, qsizetype(SizeofResource(module, resource))).split(u'\n');
  CreatePopupMenu();
  std::vector<CMenu*> open{this};
  bool valid = true;
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    const QString text = line.section(u' ', 1);
    if (line.isEmpty()) continue;
    if (line == u"-") {
      open.back()->AppendMenu(MF_SEPARATOR);
    } else if (line == u"}") {
      open.pop_back();
      valid = !open.empty();
    } else if (line.startsWith(u"{ ")) {
      auto popup = std::make_unique<CMenu>();
      popup->CreatePopupMenu();
      open.back()->AppendMenu(MF_POPUP, UINT_PTR(popup.get()), reinterpret_cast<LPCWSTR>(text.utf16()));
      open.push_back(popup.release());
    } else {
      const UINT command = line.section(u' ', 0, 0).toUInt(&valid);
      if (valid) open.back()->AppendMenu(MF_STRING, command, reinterpret_cast<LPCWSTR>(text.utf16()));
    }
    if (!valid) break;
  }
  if (valid && open.size() == 1) return TRUE;
  std::fprintf(stderr, "menu resource %u is malformed\n", id);
  DestroyMenu();
  return FALSE;
}

BOOL CMenu::DestroyMenu() {
  if (!m_menu) return FALSE;
  m_popups.clear();
  m_removed.clear();
  m_menu.reset();
  return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCWSTR text) {
  if (!m_menu) return FALSE;
  if (flags & MF_SEPARATOR) {
    m_menu->addSeparator();
    return TRUE;
  }
  if (flags & MF_POPUP) {
    auto* popup = reinterpret_cast<CMenu*>(id);
    if (!popup || !popup->m_menu) return FALSE;
    popup->m_menu->setTitle(MenuText(text));
    m_menu->addMenu(popup->m_menu.get());
    m_popups.emplace_back(popup);
    return TRUE;
  }
  m_menu->addAction(CommandItem(m_menu.get(), flags, id, text));
  return TRUE;
}

QAction* CMenu::Find(UINT item, UINT flags) const {
  if (!m_menu) return nullptr;
  const QList<QAction*> actions = Items();
  if (flags & MF_BYPOSITION) return item < UINT(actions.size()) ? actions[item] : nullptr;
  for (QAction* action : actions) {
    if (!action->isSeparator() && !action->menu() && action->data().toUInt() == item) return action;
  }
  for (const auto& popup : m_popups) {
    if (QAction* action = popup->Find(item, flags)) return action;
  }
  return nullptr;
}

QList<QAction*> CMenu::Items() const {
  QList<QAction*> items = m_menu->actions();
  items.removeIf([](QAction* action) { return action->property(kOwnerDrawnGrid).toBool(); });
  return items;
}

BOOL CMenu::ModifyMenu(UINT item, UINT flags, UINT_PTR id, LPCWSTR text) {
  QAction* action = Find(item, flags);
  if (!action) return FALSE;
  if (!(flags & MF_OWNERDRAW)) action->setText(MenuText(text));  // an owner-drawn item keeps its text
  action->setData(QVariant::fromValue(uint(id)));
  auto* menu = qobject_cast<QMenu*>(action->parent());
  if (menu && IsOwnerDrawn(action) != bool(flags & MF_OWNERDRAW)) {
    // Owner-drawn and plain items are of different kinds: a new item of the other kind replaces it.
    const UINT state = (action->isEnabled() ? 0 : MF_GRAYED) | (action->isChecked() ? MF_CHECKED : 0);
    const CString shown(reinterpret_cast<const WCHAR*>(action->text().utf16()));
    menu->insertAction(action, CommandItem(menu, (flags & ~(MF_GRAYED | MF_DISABLED | MF_CHECKED)) | state, id,
                                           shown.GetString()));
    delete action;
    return TRUE;
  }
  SetDrawFlags(action, flags);
  return TRUE;
}

BOOL CMenu::InsertMenu(UINT item, UINT flags, UINT_PTR id, LPCWSTR text) {
  if (!m_menu || (flags & MF_POPUP)) return FALSE;
  QAction* before = Find(item, flags);
  if (flags & MF_SEPARATOR) {
    m_menu->insertSeparator(before);
    return TRUE;
  }
  m_menu->insertAction(before, CommandItem(m_menu.get(), flags, id, text));
  return TRUE;
}

BOOL CMenu::DeleteMenu(UINT item, UINT flags) {
  QAction* action = Find(item, flags);
  if (!action || action->menu()) return FALSE;
  delete action;  // it leaves the menu that shows it
  return TRUE;
}

BOOL CMenu::RemoveMenu(UINT item, UINT flags) {
  QAction* action = Find(item, flags);
  if (!action) return FALSE;
  if (!action->menu()) {
    delete action;
    return TRUE;
  }
  m_menu->removeAction(action);
  // Kept alive for whoever holds it, but no longer searched or updated with this menu.
  for (auto it = m_popups.begin(); it != m_popups.end(); ++it)
    if ((*it)->m_menu.get() == action->menu()) {
      m_removed.push_back(std::move(*it));
      m_popups.erase(it);
      break;
    }
  return TRUE;
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
  QAction* action = Find(item, flags);
  text = action ? CString(reinterpret_cast<const WCHAR*>(action->text().utf16())) : CString();
  return text.GetLength();
}

UINT CMenu::EnableMenuItem(UINT item, UINT flags) {
  QAction* action = Find(item, flags);
  if (!action) return UINT(-1);
  const UINT previous = action->isEnabled() ? MF_ENABLED : MF_GRAYED;
  action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
  return previous;
}

UINT CMenu::CheckMenuItem(UINT item, UINT flags) {
  QAction* action = Find(item, flags);
  if (!action) return UINT(-1);
  const UINT previous = action->isChecked() ? MF_CHECKED : MF_UNCHECKED;
  action->setCheckable(true);
  action->setChecked(flags & MF_CHECKED);
  return previous;
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const {
  QAction* action = Find(item, flags);
  if (!action) return UINT(-1);
  return (action->isEnabled() ? 0 : MF_GRAYED) | (action->isChecked() ? MF_CHECKED : 0) |
         (action->isSeparator() ? MF_SEPARATOR : 0) | (action->property(kOwnerDrawnItem).toBool() ? MF_OWNERDRAW : 0) |
         (action->property(kColumnBreakItem).toBool() ? MF_MENUBARBREAK : 0);
}

int CMenu::GetMenuItemCount() const { return m_menu ? int(Items().size()) : -1; }

UINT CMenu::GetMenuItemID(int position) const {
  QAction* action = Find(UINT(position), MF_BYPOSITION);
  if (!action || action->isSeparator()) return 0;
  return action->menu() ? UINT(-1) : action->data().toUInt();
}

CMenu* CMenu::GetSubMenu(int position) const {
  QAction* action = Find(UINT(position), MF_BYPOSITION);
  if (!action || !action->menu()) return nullptr;
  for (const auto& popup : m_popups) {
    if (popup->m_menu.get() == action->menu()) return popup.get();
  }
  return nullptr;
}

void CMenu::UpdateItems(CWnd* owner, BOOL disableIfNoHandler) {
  // An update may delete and add items of this menu (a list that follows the document), so the
  // items are taken by position and the walk goes on after the updated item wherever it is now.
  for (int index = 0; m_menu && index < int(Items().size()); ++index) {
    const QPointer<QAction> item = Items().at(index);
    if (item->isSeparator() || item->menu()) continue;
    CCmdUI state;
    state.m_nID = item->data().toUInt();
    state.m_nIndex = UINT(index);
    state.m_pMenu = this;
    state.DoUpdate(owner, disableIfNoHandler);
    if (!m_menu) return;
    // An item that went itself leaves the next one at its place.
    index = item ? int(Items().indexOf(item.data())) : std::min(index, int(Items().size())) - 1;
  }
  for (const auto& popup : m_popups) popup->UpdateItems(owner, disableIfNoHandler);
}

void CMenu::ConnectPrompts(std::vector<QMetaObject::Connection>& connections, bool& prompted,
                           QPointer<QAction>& picked) const {
  connections.push_back(QObject::connect(m_menu.get(), &QMenu::hovered, [&prompted](QAction* action) {
    prompted = true;
    ShowPrompt(action && !action->isSeparator() && !action->menu() ? action->data().toUInt() : 0);
  }));
  // A grid's item is triggered by the grid, which the menu's own choice does not see.
  connections.push_back(QObject::connect(m_menu.get(), &QMenu::triggered, [&picked](QAction* action) { picked = action; }));
  for (const auto& popup : m_popups)
    if (popup->m_menu) popup->ConnectPrompts(connections, prompted, picked);
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const void*) {
  if (!m_menu) return FALSE;
  // Only a frame greys what no handler takes: a control's own menu is read back by its caller.
  if (owner) UpdateItems(owner, dynamic_cast<CFrameWnd*>(owner) != nullptr);
  QMenu* menu = m_menu.get();
  QAction* chosen = nullptr;
  {
    CModalWatchdog watchdog(CString(u"popup menu"), [menu] { menu->close(); });
    std::vector<QMetaObject::Connection> prompts;
    bool prompted = false;
    QPointer<QAction> picked;
    ConnectPrompts(prompts, prompted, picked);
    CPressFilter presses(menu);
    menu->installEventFilter(&presses);
    chosen = menu->exec(QPoint(x, y));
    if (!chosen) chosen = picked;
    menu->removeEventFilter(&presses);
    for (const QMetaObject::Connection& prompt : prompts) QObject::disconnect(prompt);
    // The status text a prompt replaced gives way to the idle message; untouched, it stays.
    if (prompted) ShowPrompt(0);
  }
  const UINT id = chosen && chosen->isEnabled() ? chosen->data().toUInt() : 0;
  if (flags & TPM_RETURNCMD) return BOOL(id);
  if (id && owner && !(flags & TPM_NONOTIFY)) owner->PostMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
  return id != 0;
}
