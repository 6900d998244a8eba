/*
 * Gives Qt's accessibility an interface for each OrvelBtn through a factory that install registers
 * once per process, and every answer is read from the live button. A button of ControlStyle 1
 * reports itself checkable, with Value as its checked state, and offers the toggle action; any
 * other style offers press. Either action runs Press, as Space does, and only while the button is
 * enabled.
 */
#include "gui/controls/OrvelBtnAccessible.h"

#include "gui/controls/OrvelBtn.h"

namespace tintora {

namespace {

QAccessibleInterface* forOrvelBtn(const QString& className, QObject* object) {
    // The class name must match exactly, so a subclass of OrvelBtn gets no interface from here;
    // null and non-widget objects get none.
    if (className == QLatin1String(OrvelBtn::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new OrvelBtnAccessible(static_cast<OrvelBtn*>(object));
    return nullptr;
}

}  // namespace

OrvelBtnAccessible::OrvelBtnAccessible(OrvelBtn* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

void OrvelBtnAccessible::install() {
    // The function-local static runs the lambda on the first call alone, so later buttons add no
    // second factory.
    static const bool installed = [] {
        QAccessible::installFactory(forOrvelBtn);
        return true;
    }();
    (void)installed;
}

OrvelBtn* OrvelBtnAccessible::button() const {
    return static_cast<OrvelBtn*>(widget());
}

bool OrvelBtnAccessible::toggle() const {
    return button()->ControlStyle() == 1;
}

QString OrvelBtnAccessible::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Name:
            return button()->accessibleName();
        case QAccessible::Description:
            return button()->accessibleDescription();
        default:
            return QAccessibleWidget::text(t);
    }
}

QAccessible::State OrvelBtnAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (toggle()) {
        state.checkable = true;
        state.checked = button()->Value();
    }
    return state;
}

QStringList OrvelBtnAccessible::actionNames() const {
    return QStringList(toggle() ? toggleAction() : pressAction()) +
           QAccessibleWidget::actionNames();
}

void OrvelBtnAccessible::doAction(const QString& actionName) {
    if (!button()->isEnabled())
        return;
    if (actionName == pressAction() || actionName == toggleAction())
        button()->Press();
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList OrvelBtnAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName == pressAction() || actionName == toggleAction())
        return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

}  // namespace tintora
