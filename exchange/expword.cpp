/*
 * Writes a letter from a card through the word processor. A template is picked from a per-user
 * folder and copied under a new document name built from configured parts and the card's surname.
 * The word processor is then started on the copy and driven by keystrokes sent into its window.
 * Form_Load fills the template list and the proposed name from the user's section of VorlagenIni.
 * befOk_Click runs its steps in order, each through a Z::FehlerMelder step whose failure ends the
 * run. The running number DocNummer is raised only after all keys went out, so the next dialog
 * proposes the next number.
 */
#include "exchange/expword.h"

#include "addressbook/adresswerte.h"
#include "addressbook/kartenfenster.h"
#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/text.h"
#include "common/ton.h"
#include "common/waechter.h"
#include "platform/clock.h"
#include "platform/dialogfenster.h"
#include "platform/dialogs.h"
#include "platform/eingabegrenze.h"
#include "platform/festegroesse.h"
#include "platform/dateien/dateien.h"
#include "platform/prozess.h"
#include "platform/runtime.h"
#include "platform/tasten.h"
#include "platform/zahlen.h"
#include "platform/zeichenzahl.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

// Characters a document name must not hold; typed, each becomes "_".
const QString VERBOTEN = QStringLiteral("\"*?:\\/_ ,;.~^");

} // namespace

// Form_Load runs last because it fills Datei, txtDatei and txtSuffix, which must already exist.
expWord::expWord(KartenFenster& main) : QDialog(main.Fenster()), m_main(main)
{
    setObjectName(QStringLiteral("expWord"));
    setWindowTitle(QStringLiteral("Brief an Textverarbeitung"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    plat::festeGroesse(this);

    bezVorlagen = new QLabel(QStringLiteral("Vorlagen"), this);
    bezVorlagen->setObjectName(QStringLiteral("bezVorlagen"));
    Datei = new QListWidget(this);
    Datei->setObjectName(QStringLiteral("Datei"));
    Bezeichnung2 = new QLabel(QStringLiteral("Neues Dokument"), this);
    Bezeichnung2->setObjectName(QStringLiteral("Bezeichnung2"));
    txtDatei = new QLineEdit(this);
    txtDatei->setObjectName(QStringLiteral("txtDatei"));
    plat::setzeMaxLength(txtDatei, 25);
    // Both fields go through eventFilter: txtDatei for the character filter, txtSuffix for handing
    // its focus on.
    txtDatei->installEventFilter(this);
    txtSuffix = new QLineEdit(QStringLiteral(".doc"), this);
    txtSuffix->setObjectName(QStringLiteral("txtSuffix"));
    plat::setzeMaxLength(txtSuffix, 4);
    // The arrow cursor fits a field that never keeps the focus (see txtSuffix_GotFocus).
    txtSuffix->setCursor(Qt::ArrowCursor);
    txtSuffix->installEventFilter(this);
    befOk = new QPushButton(QStringLiteral("&Ok"), this);
    befOk->setObjectName(QStringLiteral("befOk"));
    befOk->setDefault(true);
    befAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));

    auto* raster = new QGridLayout(this);
    raster->addWidget(bezVorlagen, 0, 0, 1, 2);
    raster->addWidget(Datei, 1, 0, 1, 2);
    raster->addWidget(Bezeichnung2, 2, 0, 1, 2);
    raster->addWidget(txtDatei, 3, 0);
    raster->addWidget(txtSuffix, 3, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(befOk);
    knoepfe->addWidget(befAbbrechen);
    raster->addLayout(knoepfe, 4, 0, 1, 2);
    raster->setColumnStretch(0, 1);
    raster->setSizeConstraint(QLayout::SetFixedSize);
    // The layout has a fixed size, so the extension field is sized once to hold ".docx" plus a
    // margin.
    txtSuffix->setFixedWidth(txtSuffix->fontMetrics().horizontalAdvance(QStringLiteral(".docx")) + 12);

    connect(Datei, &QListWidget::itemDoubleClicked, this, [this] { Datei_DblClick(); });
    connect(befOk, &QPushButton::clicked, this, [this] { befOk_Click(); });
    connect(befAbbrechen, &QPushButton::clicked, this, [this] { befAbbrechen_Click(); });

    Form_Load();
}


// Settings live in the current user's section of VorlagenIni, so each user keeps their own folder,
// running number and last template.
QString expWord::einstellung(const QString& schluessel, const QString& vorgabe) const
{
    return IniLesen(VorlagenIni, BenutzerName(), schluessel, vorgabe);
}

void expWord::einstellungSchreiben(const QString& schluessel, const QString& wert) const
{
    IniSchreiben(VorlagenIni, BenutzerName(), schluessel, wert);
}

// An item that is current but not selected counts as no choice; befOk_Click then stops with an
// error before copying anything.
QString expWord::gewaehlteVorlage() const
{
    const QListWidgetItem* eintrag = Datei->currentItem();
    return eintrag && eintrag->isSelected() ? eintrag->text() : QString();
}

void expWord::Form_Load()
{
    // This is the folder until the configured one is found, and it is also the one named in the
    // first error text.
    m_ordner = plat::aktuellerOrdner();
    const QString fehlerText = QStringLiteral("Es ist ein Fehler aufgetreten.");
    // Each schritt returns false when its step fails, and Form_Load then stops, leaving the later
    // fields at their defaults.
    Z::FehlerMelder melder(fehlerText + m_ordner + QLatin1Char('/'));
    QString vorlagen;
    if (!melder.schritt([&] { setWindowTitle(QStringLiteral("Brief an Word für ") + BenutzerName()); }))
        return;
    if (!melder.schritt([&] {
            vorlagen = einstellung(QStringLiteral("WordVorlagen"), AppPfad() + QStringLiteral("/_*.doc"));
            // The setting is split by DateiTeil: index -1 is used as the folder, index 3 as the
            // name filter; the default gives the program folder and "_*.doc".
            const QString ordner = DateiTeil(vorlagen, -1);
            melder.setText(fehlerText + ordner + QLatin1Char('/'));
            const QString gefunden = ordner.isEmpty() ? QString() : plat::findeDatei(ordner);
            // An empty or non-directory folder ends loading here, so the list stays empty.
            if (gefunden.isEmpty() || !QFileInfo(gefunden).isDir())
                throw plat::RtError(76, QStringLiteral("expWord"));
            m_ordner = gefunden;
        }))
        return;
    if (!melder.schritt([&] {
            bezVorlagen->setText(QStringLiteral("Vorlagen in\n") + m_ordner);
            // The template files as the old system's file names are: any case.
            QDir dir(m_ordner);
            dir.setNameFilters({DateiTeil(vorlagen, 3)});
            dir.setFilter(QDir::Files);
            dir.setSorting(QDir::Name | QDir::IgnoreCase);
            Datei->clear();
            for (const QFileInfo& info : dir.entryInfoList())
                Datei->addItem(info.fileName());
            // The first template is preselected so Ok works without a click; the last used one may
            // replace it below.
            if (Datei->count() > 0)
                Datei->setCurrentRow(0);
        }))
        return;
    if (!melder.schritt([&] {
            const QDate heute = plat::heute();
            QString anfang = einstellung(QStringLiteral("DocName1"), QString());
            anfang = Ersetzen(anfang, QStringLiteral("{jj}"), heute.toString(QStringLiteral("yy")));
            anfang = Ersetzen(anfang, QStringLiteral("{jjjj}"), heute.toString(QStringLiteral("yyyy")));
            const double nummer = rt::ValOderNull(einstellung(QStringLiteral("DocNummer"), QStringLiteral("0")));
            const QString muster = einstellung(QStringLiteral("DocName2"), QString());
            // Example: DocName1 "B", DocNummer "41", DocName2 empty, DocName3 "-" and surname
            // "Meier" give "B41-Meier", with the selection starting at 4 and covering 5
            // characters.
            anfang += muster.isEmpty() ? rt::CStr(nummer) : rt::Format(nummer, muster);
            anfang += einstellung(QStringLiteral("DocName3"), QString());
            const QString name = DosDateiName(rt::Trim(m_main.FeldText(1)));
            txtDatei->setText(anfang + name);
            // Typing replaces the surname part.
            txtDatei->setSelection(anfang.size(), name.size());
        }))
        return;
    // The stored suffix has no dot, so the default "Doc" shows as ".Doc".
    if (!melder.schritt([&] { txtSuffix->setText(QLatin1Char('.') + einstellung(QStringLiteral("Suffix"), QStringLiteral("Doc"))); }))
        return;
    melder.schritt([&] {
        // The last used template is chosen again only while it is still in the list; otherwise the
        // preselected first one stays.
        const QString zuletzt = einstellung(QStringLiteral("WordVorlagenLast"), QString());
        for (int i = 0; i < Datei->count(); ++i)
            if (Datei->item(i)->text() == zuletzt) {
                Datei->setCurrentRow(i);
                break;
            }
    });
}

bool expWord::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == txtDatei && ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        // "_" is the replacement itself and goes through.
        if (taste->text().size() == 1 && taste->text()[0] != u'_' && VERBOTEN.contains(taste->text()[0]) &&
            !(taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // A forbidden key typed without Ctrl or Alt is swallowed, and an underscore key is
            // sent in its place, so cursor and selection act as if "_" had been typed. Keys with
            // Ctrl or Alt pass unchanged, which keeps shortcuts working.
            QKeyEvent ersatz(QEvent::KeyPress, Qt::Key_Underscore, Qt::NoModifier, QStringLiteral("_"));
            QCoreApplication::sendEvent(txtDatei, &ersatz);
            return true;
        }
    }
    if (objekt == txtSuffix && ereignis->type() == QEvent::FocusIn)
        txtSuffix_GotFocus(static_cast<QFocusEvent*>(ereignis)->reason());
    // All other events, including the focus event after it was handed on, take their normal
    // course.
    return QDialog::eventFilter(objekt, ereignis);
}

void expWord::txtSuffix_GotFocus(Qt::FocusReason grund)
{
    // The extension is never edited: the focus passes on at once, the way
    // Tab or Shift+Tab brought it.
    plat::fokusWeitergeben(txtSuffix, grund);
}

void expWord::Datei_DblClick()
{
    befOk_Click();
}

void expWord::befOk_Click()
{
    // While a letter waits for the word processor's window, Ok and a
    // double-click make no second one.
    if (m_inArbeit)
        return;
    // The rollback resets the flag on every return below, failed steps included.
    const QScopedValueRollback inArbeit(m_inArbeit, true);
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler aufgetreten."));
    const QString vorlage = rt::Trim(gewaehlteVorlage());
    QString programm, vorlagePfad, dokument;
    // Told at once for the template's name; anything later at the end.
    Z::ZeichenMelder zeichen(windowTitle());
    // The choice is stored first, so even a run that fails later remembers it; the stored name is
    // trimmed.
    if (!melder.schritt([&] { einstellungSchreiben(QStringLiteral("WordVorlagenLast"), vorlage); }))
        return;
    zeichen.melden();
    if (!melder.schritt([&] {
            // Date and time are stored again for every letter, in the file that AdressParaSet
            // looks up.
            AdressParaSet(QStringLiteral("Datum"), plat::heute().toString(QStringLiteral("dd.MM.yyyy")));
            AdressParaSet(QStringLiteral("Uhrzeit"), plat::jetzt().toString(QStringLiteral("hh:mm")));
        }))
        return;
    if (!melder.schritt([&] {
            programm = einstellung(QStringLiteral("WordExe"), QStringLiteral("C:\\MSOFFICE.97\\OFFICE\\WINWORD.EXE"));
        }))
        return;
    // The path uses the list text untrimmed, unlike the name stored above.
    vorlagePfad = m_ordner + QLatin1Char('/') + gewaehlteVorlage();
    dokument = m_ordner + QLatin1Char('/') + txtDatei->text() + txtSuffix->text();
    // Whatever is at that name, readable or not, is asked about first.
    if (plat::existiert(dokument)) {
        TonAusgeben(QStringLiteral("#SystemQuestion"));
        // Only No stops here; Yes goes on, and the copy below replaces the file.
        if (plat::MsgBox(QStringLiteral("Soll das Dokument »") + dokument.toLower() +
                             QStringLiteral("« überschrieben werden?"),
                         plat::vbYesNo | plat::vbQuestion) == plat::vbNo)
            return;
    }
    if (!melder.schritt([&] {
            // This check comes after the overwrite question, so with no template chosen the user
            // may be asked first and then get the error.
            if (gewaehlteVorlage().isEmpty())
                throw plat::RtError(53, QStringLiteral("expWord"));
            plat::dateiKopieren(vorlagePfad, dokument);
        }))
        return;
    // The document is one argument, blanks in its path included.
    qint64 prozess = 0;
    if (!melder.schritt([&] { prozess = plat::befehlszeileStarten(programm, QString(), {dokument}); }))
        return;
    // A fixed one-second pause passes before the window is looked for.
    if (!melder.schritt([&] { Warten(1); }))
        return;
    // The keys go only to the word processor's own window, once it has
    // appeared, never to whatever window is in front meanwhile (this one,
    // whose Enter would start the letter again). Without that window
    // nothing is typed and no letter is counted.
    const QString name = rt::Trim(DateiTeil(programm, 3));
    quint64 fenster = 0;
    if (!melder.schritt([&] { fenster = plat::fensterAbwarten(prozess, name); }) || fenster == 0)
        return;
    if (!melder.schritt([&] { plat::tastenSendenAn(fenster, name, QStringLiteral("{F5}")); }))
        return;
    if (!melder.schritt([&] {
            // The template's name without its leading "_", six characters
            // wide, then the card's name; typed as it stands.
            QString titel = vorlage;
            if (titel.startsWith(QLatin1Char('_')))
                titel.remove(0, 1);
            // The text is padded with nine blanks and then cut to six characters. Example:
            // "_Rechnung" becomes "Rechnung", then "Rechnu"; "_Rech" becomes "Rech" plus two
            // blanks.
            titel = plat::zeichenLinks(titel + QString(9, QLatin1Char(' ')), 6);
            titel += QStringLiteral(", ") + m_main.FeldText(1) + QLatin1Char(' ') + m_main.FeldText(2);
            plat::tastenSendenAn(fenster, name,
                                 QStringLiteral("%di") + plat::tastenSchutz(NamensSchreibweise(titel)) +
                                     QStringLiteral("{Tab}"));
        }))
        return;
    if (!melder.schritt([&] {
            // The document part from DateiTeil(dokument, 1) is escaped for the keystroke notation,
            // followed by "~".
            plat::tastenSendenAn(fenster, name, plat::tastenSchutz(DateiTeil(dokument, 1)) + QLatin1Char('~'));
        }))
        return;
    if (!melder.schritt([&] {
            // The number is read again here rather than taken from the value shown at load.
            const double nummer = rt::ValOderNull(einstellung(QStringLiteral("DocNummer"), QStringLiteral("0")));
            einstellungSchreiben(QStringLiteral("DocNummer"), rt::Str(nummer + 1));
        }))
        return;
    melder.schritt([&] {
        TonAusgeben(QStringLiteral("#SystemExclamation"));
        // The run ends by hiding the dialog, which ends exec in expWordZeigen.
        befAbbrechen_Click();
    });
}

void expWord::befAbbrechen_Click()
{
    hide();
}

// Escape and the close button also only hide the dialog.
void expWord::reject()
{
    befAbbrechen_Click();
}

void expWord::AdressParaSet(const QString& Name, const QString& Wert)
{
    // If no target file is configured, the value is still converted, but nothing is written.
    const QString datei = IniLesen(QString(), QStringLiteral("Ruradizo"), QStringLiteral("Adr_IniSpeichern_In"), QString());
    // A line break becomes one "~", an empty line "~~"; a break at the end
    // goes; the word processor's templates read "^a" as a line break.
    QString wert = Ersetzen(Wert, QStringLiteral("\r"), QStringLiteral("~"));
    // Example: "A\r\nB\r\n" becomes "A~~B~~", then "A~B~", then "A~B", and is stored as "A^aB".
    wert = Ersetzen(wert, QStringLiteral("\n"), QStringLiteral("~"));
    wert = Ersetzen(wert, QStringLiteral("~~"), QStringLiteral("~"));
    if (wert.endsWith(QLatin1Char('~')))
        wert.chop(1);
    wert = Ersetzen(wert, QStringLiteral("~"), QStringLiteral("^a"));
    if (datei.isEmpty())
        return;
    // A name whose value is above zero, e.g. "3", is written under Zuletztnr with key "03"; names
    // like "Datum" and "Uhrzeit" go under Zuletztbez as they stand.
    const double nummer = rt::ValOderNull(Name);
    if (nummer > 0)
        IniSchreiben(datei, QStringLiteral("Zuletztnr"), rt::Format(rt::CInt(nummer), QStringLiteral("00")), wert);
    else
        IniSchreiben(datei, QStringLiteral("Zuletztbez"), Name, wert);
}

void expWordZeigen(KartenFenster& main)
{
    // The dialog lives on the stack: exec blocks until it is hidden, and it is destroyed on
    // return.
    expWord fenster(main);
    fenster.exec();
}
