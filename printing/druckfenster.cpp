/*
 * Helpers the print windows share: the mask files of the program folder as sorted names without
 * extension, choosing one of them in a combo box case-insensitively, cutting the ending off a
 * stored name, and putting a text with any kind of line break into a plain text box.
 */
#include "printing/druckfenster.h"

#include "addressbook/adresswerte.h"
#include "common/dateihilfen.h"
#include "platform/dateien/dateien.h"
#include "platform/sortierung.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>

QStringList MaskenNamen()
{
    // An empty ProgrammOrdner falls back to the application path.
    const QString ordner = ProgrammOrdner.isEmpty() ? AppPfad() : ProgrammOrdner;
    // Mask files come from a system where "*.msk" matched "UMSCHLAG.MSK" too.
    const QStringList dateien = QDir(plat::findeDatei(ordner))
                                    .entryList({QStringLiteral("*.msk")}, QDir::Files, QDir::NoSort);
    QStringList namen;
    for (const QString& d : dateien)
        namen << d.left(d.size() - 4);
    QStringList sortiert;
    for (int i : plat::sortierteReihenfolge(namen))
        sortiert << namen[i];
    return sortiert;
}

void MaskenListeFuellen(QComboBox* liste)
{
    liste->clear();
    liste->addItems(MaskenNamen());
}

void MaskeAuswaehlen(QComboBox* liste, const QString& name)
{
    int gewaehlt = -1;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
            gewaehlt = i;
    // With several equal entries the last one is chosen, since the loop does not stop at a match.
    if (gewaehlt < 0 && liste->count() > 0)
        gewaehlt = 0;
    liste->setCurrentIndex(gewaehlt);
}

QString MaskeOhneEndung(const QString& name)
{
    if (name.right(4).compare(QLatin1String(".msk"), Qt::CaseInsensitive) == 0)
        return name.left(name.size() - 4);
    return name;
}

void BoxTextSetzen(QPlainTextEdit* box, const QString& text)
{
    QString t = text;
    // CR LF is replaced first, so each pair becomes one LF and not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box->setPlainText(t);
}
