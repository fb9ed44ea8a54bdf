#include "addressbook/austausch.h"

#include "addressbook/hauptfenster.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/text.h"
#include "platform/ansi.h"
#include "platform/eingabegrenze.h"
#include "platform/dateien/dateien.h"
#include "platform/runtime.h"

#include <QLabel>
#include <QTextCursor>

namespace {

bool istTelefon(int feld)
{
    return feld == 7 || feld == 8 || feld == 12 || feld == 13;
}

} // namespace

QString AustauschWert(int feld, const QString& text, bool telefonFormat)
{
    QString wert = rt::Trim(text);
    // A lone CR or LF breaks a line of the plain file, and the key of the
    // INI file, just as CR LF does.
    wert.replace(QStringLiteral("\r\n"), QStringLiteral("~"));
    wert.replace(QLatin1Char('\r'), QLatin1Char('~'));
    wert.replace(QLatin1Char('\n'), QLatin1Char('~'));
    if (telefonFormat && istTelefon(feld) && !wert.isEmpty())
        wert = TelefonFormatieren(wert);
    return wert;
}

void AustauschDateienSchreiben(const AdressFelder& felder, const std::optional<QString>& bemerkung)
{
    // Both files carry the whole card.
    const plat::BuchDaten daten;
    bool telefon = true;
    Z::Ueberspringen([&] {
        const QString schluessel = QStringLiteral("Adr_TeleFormat3&2");
        telefon = rt::ValOderNull(IniLesen(QString(), QString(), schluessel, QStringLiteral("1"))) != 0;
        IniSchreiben(QString(), QString(), schluessel, telefon ? QStringLiteral(" 1") : QStringLiteral(" 0"));
    });

    QString datei;
    Z::Ueberspringen([&] { datei = rt::Trim(IniLesen(QString(), QString(), QStringLiteral("Adr_Speichern_In"))); });
    if (!datei.isEmpty()) {
        QString text;
        for (int i = 0; i < AnzahlFelder; ++i)
            Z::StetsUeberspringen([&] { text += AustauschWert(i, felder[i], telefon) + plat::CRLF; });
        // A file that could not be written is told (the old one stays whole);
        // whatever the answer, the INI file is written next.
        Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Schreiben der Übergabedatei »") + datei
                               + QStringLiteral("« aufgetreten."));
        melder.schritt([&] { plat::dateiSchreiben(plat::findeDatei(datei), plat::toAnsi(text)); });
    }

    QString ini;
    Z::Ueberspringen([&] { ini = rt::Trim(IniLesen(QString(), QString(), QStringLiteral("Adr_IniSpeichern_In"))); });
    if (ini.isEmpty())
        return;
    const QStringList& namen = FeldBezeichnungen();
    for (int i = 0; i < AnzahlFelder; ++i) {
        Z::StetsUeberspringen([&] {
            const QString wert = AustauschWert(i, i == 11 && bemerkung ? *bemerkung : felder[i], telefon);
            IniSchreiben(ini, QStringLiteral("ZuletztNr"), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), wert);
            IniSchreiben(ini, QStringLiteral("ZuletztBez"), rt::Trim(namen[i]), wert);
        });
    }
}

void Main::AdresseAusgeben()
{
    // More than ten characters selected in the remarks: the INI file gets
    // only the selection.
    QString auswahl = FeldBemerkung()->textCursor().selectedText();
    auswahl.replace(QChar(0x2029), QStringLiteral("\r\n"));
    AustauschDateienSchreiben(FelderLesen(), auswahl.size() > 10 ? std::optional<QString>(auswahl) : std::nullopt);
}
