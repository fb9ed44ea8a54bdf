/*
 * Looks up a date's holiday name in Feiertag.Ini beside the program, rewriting the caller's date
 * text to its normal form first.
 */
#include "common/feiertag.h"

#include "common/dateihilfen.h"
#include "common/ini.h"
#include "platform/datum.h"
#include "platform/runtime.h"

QString Feiertag(QString& datum)
{
    const auto tag = rt::datumLesen(datum);
    if (!tag)
        return QString();
    datum = rt::datumText(tag->date());
    const QString datei = AppPfad() + QStringLiteral("/Feiertag.Ini");
    const QString abschnitt = QStringLiteral("Feiertage");
    // The first five characters of "dd.mm.yyyy" form the yearly key.
    QString name = rt::Trim(IniLesen(datei, abschnitt, datum.left(5)));
    // A one-off entry for the date wins over the yearly one.
    const QString einmal = rt::Trim(IniLesen(datei, abschnitt, datum));
    if (!einmal.isEmpty())
        name = einmal;
    return name;
}
