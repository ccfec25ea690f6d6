#include "menuitemaccessible.h"

#include "app/mnemonic.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QWindow>

namespace zev {

namespace {

// Qt's menus ask for their items' interfaces by the action, so this one takes the place of Qt's
// own item; it behaves as Qt's does apart from the name.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QWidget* owner, QAction* action) : m_owner(owner), m_action(action) {}

    bool isValid() const override { return m_owner && m_action; }
    QObject* object() const override { return m_action; }
    QWindow* window() const override {
        return m_owner ? m_owner->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_owner.data());
    }
    int childCount() const override { return m_action && m_action->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index != 0 || !m_action || !m_action->menu())
            return nullptr;
        return QAccessible::queryAccessibleInterface(m_action->menu());
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && m_action && child->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* submenu = child(0);
        return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
    }

    QString text(QAccessible::Text kind) const override {
        if (!m_action)
            return QString();
        if (kind == QAccessible::Name)
            return spokenCaption(m_action->text());
        if (kind == QAccessible::Accelerator) {
            const QKeySequence keys = m_action->shortcut().isEmpty()
                                          ? QKeySequence::mnemonic(m_action->text())
                                          : m_action->shortcut();
            return keys.toString(QKeySequence::NativeText);
        }
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid())
            return QRect();
        QRect item;
        if (const auto* bar = qobject_cast<QMenuBar*>(m_owner.data()))
            item = bar->actionGeometry(m_action);
        else if (const auto* menu = qobject_cast<QMenu*>(m_owner.data()))
            item = menu->actionGeometry(m_action);
        return item.translated(m_owner->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override {
        return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.invisible = !m_owner->isVisible() || !m_action->isVisible();
        const QAction* active = nullptr;
        if (const auto* bar = qobject_cast<QMenuBar*>(m_owner.data()))
            active = bar->activeAction();
        else if (const auto* menu = qobject_cast<QMenu*>(m_owner.data()))
            active = menu->activeAction();
        state.focused = active == m_action;
        state.hotTracked = m_owner->style()->styleHint(QStyle::SH_Menu_MouseTracking);
        state.disabled = m_action->isSeparator() || !m_action->isEnabled();
        state.checkable = m_action->isCheckable();
        state.checked = m_action->isChecked();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        if (!m_action || m_action->isSeparator())
            return {};
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        if (!isValid() || !m_action->isEnabled())
            return;
        if (name == pressAction()) {
            m_action->trigger();
        } else if (name == showMenuAction()) {
            if (m_action->menu() && m_action->menu()->isVisible())
                m_action->menu()->hide();
            else if (auto* bar = qobject_cast<QMenuBar*>(m_owner.data()))
                bar->setActiveAction(m_action);
            else if (auto* menu = qobject_cast<QMenu*>(m_owner.data()))
                menu->setActiveAction(m_action);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QWidget> m_owner;
    QPointer<QAction> m_action;
};

QAccessibleInterface* accessibleMenuItem(const QString& className, QObject* object) {
    if (className != QLatin1String("QAction"))
        return nullptr;
    auto* action = static_cast<QAction*>(object);
    for (QObject* owner : action->associatedObjects()) {
        if (qobject_cast<QMenu*>(owner) || qobject_cast<QMenuBar*>(owner))
            return new MenuItemAccessible(static_cast<QWidget*>(owner), action);
    }
    return nullptr;
}

} // namespace

void nameMenuItemsWithoutAccessKeys() {
    static const bool installed = (QAccessible::installFactory(accessibleMenuItem), true);
    Q_UNUSED(installed);
}

} // namespace zev
