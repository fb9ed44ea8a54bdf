/*
 * Lists a window's text editors and destroys newly built windows while each editor in turn holds
 * the focus. fokussiertZerstoeren builds one window only to count the editors, then builds a fresh
 * window for each index.
 */
#include "support/fensterende.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace testing_rz {

QList<QWidget*> textEditoren(QWidget* fenster)
{
    QList<QWidget*> editoren;
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
            editoren << w;
    }
    return editoren;
}

QStringList fokussiertZerstoeren(const std::function<std::unique_ptr<QWidget>()>& erzeugen)
{
    QStringList namen;
    const auto anzahl = textEditoren(erzeugen().get()).size();
    for (qsizetype i = 0; i < anzahl; ++i) {
        std::unique_ptr<QWidget> fenster = erzeugen();
        // value gives null when this copy has fewer editors; that index is skipped and adds no
        // name.
        QWidget* editor = textEditoren(fenster.get()).value(i);
        if (!editor)
            continue;
        fenster->show();
        QApplication::setActiveWindow(fenster.get());
        editor->setFocus(Qt::TabFocusReason);
        if (QWidget* fokus = QApplication::focusWidget(); fokus && fenster->isAncestorOf(fokus))
            namen << fokus->objectName();
        fenster.reset();
    }
    return namen;
}

} // namespace testing_rz
