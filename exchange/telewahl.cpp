#include "exchange/telewahl.h"

#include "addressbook/adresswerte.h"
#include "addressbook/kartenfenster.h"
#include "addressbook/plz.h"
#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/ton.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/runtime.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString TITEL = QStringLiteral("Telewahl");

// Both settings live in the family's shared section, so every program of
// the family dials with them.
QString einstellung(const char* schluessel)
{
    return IniLesen(QString(), QStringLiteral("Allgemein"), QString::fromLatin1(schluessel), QString());
}

void einstellen(const char* schluessel, const QString& wert)
{
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QString::fromLatin1(schluessel), wert);
}

// Milliseconds since the tick count stood at beginn.
std::uint32_t vergangen(std::uint32_t beginn)
{
    return plat::tickCount() - beginn;
}

// One pass of a wait: window events are processed, and the machine is given
// a few milliseconds instead of being kept busy.
void durchgang()
{
    Warten(0.005);
}

} // namespace

Telewahl::Telewahl(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Telewahl"));
    setWindowTitle(QStringLiteral("Telefonnummer wählen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Label1 = new QLabel(QStringLiteral("Diese Nummer wählen"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtNummer = new QLineEdit(this);
    txtNummer->setObjectName(QStringLiteral("txtNummer"));
    txtNummer->setToolTip(QStringLiteral("Diese Telefonnummer wählen"));
    Label2 = new QLabel(QStringLiteral("über das Modem an"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    kombiModem = new QComboBox(this);
    kombiModem->setObjectName(QStringLiteral("kombiModem"));
    kombiModem->setEditable(true);
    kombiModem->setInsertPolicy(QComboBox::NoInsert);
    Label3 = new QLabel(QStringLiteral("Befehls-String"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    kombiString = new QComboBox(this);
    kombiString->setObjectName(QStringLiteral("kombiString"));
    kombiString->setEditable(true);
    kombiString->setInsertPolicy(QComboBox::NoInsert);
    Label4 = new QLabel(QStringLiteral("Bitte den Hörer erst bei entsprechendem Hinweis abnehmen!"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setWordWrap(true);
    befWählen = new QPushButton(QStringLiteral("&Wählen"), this);
    befWählen->setObjectName(QStringLiteral("befWählen"));
    befWählen->setDefault(true);
    befAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    befAbbrechen->setAutoDefault(false);

    auto* knoepfeZeile = new QHBoxLayout;
    knoepfeZeile->addStretch(1);
    knoepfeZeile->addWidget(befWählen);
    knoepfeZeile->addWidget(befAbbrechen);
    knoepfeZeile->addStretch(1);
    auto* l = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, txtNummer, Label2, kombiModem, Label3, kombiString})
        l->addWidget(w);
    l->addSpacing(6);
    l->addWidget(Label4);
    l->addLayout(knoepfeZeile);
    l->setSizeConstraint(QLayout::SetFixedSize);

    // "Wählen" first, so it has the focus when the window opens.
    setTabOrder(befWählen, befAbbrechen);
    setTabOrder(befAbbrechen, txtNummer);
    setTabOrder(txtNummer, kombiModem);
    setTabOrder(kombiModem, kombiString);
    befWählen->setFocus();

    connect(befWählen, &QPushButton::clicked, this, &Telewahl::befWählen_Click);
    connect(befAbbrechen, &QPushButton::clicked, this, &Telewahl::befAbbrechen_Click);
    Form_Load();
}


void Telewahl::Form_Load()
{
    kombiString->clear();
    for (const char* befehl : {"AT DT ; Tonwahl", "AT DP ; Pulswahl", "AT X3 DT0, ; Tonwahl mit einer 0 fürs Amt",
                               "AT X3 DP0, ; Pulswahl mit einer 0 fürs Amt"})
        kombiString->addItem(QString::fromUtf8(befehl));
    kombiModem->clear();
    kombiModem->addItem(QString());
    for (int i = 1; i <= 8; ++i)
        kombiModem->addItem(QStringLiteral("COM%1").arg(i));

    kombiString->setEditText(einstellung("DialString"));
    QString anschluss = einstellung("COM2Dial");
    // A bare port number was stored by older versions.
    if (anschluss.size() < 2)
        anschluss = QStringLiteral("COM") + anschluss;
    kombiModem->setEditText(anschluss);
}

QString Telewahl::WahlPraefix(const QString& befehl)
{
    const qsizetype kommentar = befehl.indexOf(QLatin1Char(';'));
    return rt::Trim(kommentar < 0 ? befehl : befehl.left(kommentar));
}

int Telewahl::AnschlussNummer(const QString& anschluss)
{
    const QString t = rt::Trim(anschluss);
    if (t.isEmpty())
        return 0;
    // The whole run of digits at the end: COM12 is port 12, not 2.
    qsizetype anfang = t.size();
    while (anfang > 0 && t[anfang - 1] >= QLatin1Char('0') && t[anfang - 1] <= QLatin1Char('9'))
        --anfang;
    if (anfang == t.size())
        return 0;
    // A run too long for a number is no port either (the port layer refuses it).
    bool ok = false;
    const int nummer = t.mid(anfang).toInt(&ok);
    return ok ? nummer : 0;
}

void Telewahl::knoepfe(bool an)
{
    befWählen->setEnabled(an);
    befAbbrechen->setEnabled(an);
}

bool Telewahl::abfragen(QString& antwort)
{
    durchgang();
    if (!isVisible())
        return false;
    if (Comm1.InBufferCount() != 0)
        antwort += Comm1.Input();
    return true;
}

void Telewahl::lauschen(int ms, QString& antwort)
{
    const std::uint32_t beginn = plat::tickCount();
    while (vergangen(beginn) < std::uint32_t(ms)) {
        durchgang();
        if (Comm1.InBufferCount() != 0)
            antwort += Comm1.Input();
    }
}

void Telewahl::warten(int ms)
{
    const std::uint32_t beginn = plat::tickCount();
    while (vergangen(beginn) < std::uint32_t(ms))
        durchgang();
}

void Telewahl::befWählen_Click()
{
    knoepfe(false);
    const auto pruefen = [this](bool fehlt, const char* meldung) {
        if (!fehlt)
            return true;
        plat::MsgBox(QString::fromUtf8(meldung), plat::vbOKOnly | plat::vbExclamation, TITEL);
        knoepfe(true);
        return false;
    };
    const QString praefix = WahlPraefix(kombiString->currentText());
    if (!pruefen(praefix.isEmpty(), "Bitte legen Sie einen Wählstring fest"))
        return;
    const QString anschluss = rt::Trim(kombiModem->currentText());
    if (!pruefen(anschluss.isEmpty(), "Bitte legen Sie einen Modem-Anschluss fest"))
        return;
    const QString ziffern = NurZiffern(txtNummer->text());
    if (!pruefen(ziffern.isEmpty(), "Bitte legen Sie eine Telefonnummer eingeben"))
        return;
    const QString waehlen = praefix + ziffern + QLatin1Char(';') + QLatin1Char('\r');
    const QString auflegen = QStringLiteral("ATH0\r");
    QString antwort;

    Z::FehlerMelder melder(
        QStringLiteral("Es ist ein Fehler beim Wählen aufgetreten. Überprüfen Sie bitte die Einstellungen."));
    // The buttons come back before the report; going on (retry or ignore)
    // takes them again, so that no second dialing can start meanwhile.
    const auto geschuetzt = [&](auto&& arbeit) {
        return [&] {
            knoepfe(false);
            try {
                arbeit();
            } catch (...) {
                knoepfe(true);
                throw;
            }
        };
    };
    const auto schritt = [&](auto&& arbeit) { return melder.schritt(geschuetzt(arbeit)); };
    // Until the modem has taken the dial command, every step needs the one
    // before it: a port that did not open, or a command that did not go out,
    // ends the dialing whatever the answer (going on would dial on a port
    // the user never chose, or ask to lift the handset with nothing dialled).
    const auto pflicht = [&](auto&& arbeit) { return melder.pflichtSchritt(geschuetzt(arbeit)); };
    bool geschlossen = false;

    // A port that an aborted dialing left open is given up first, so that a
    // corrected entry can be dialled at once.
    if (!pflicht([&] { Comm1.setPortOpen(false); }) ||
        !pflicht([&] { Comm1.setCommPort(AnschlussNummer(anschluss)); }) ||
        !pflicht([&] { Comm1.setSettings(QStringLiteral("300,N,8,1")); }) ||
        !pflicht([&] { Comm1.setPortOpen(true); }) || !pflicht([&] { Comm1.setInBufferCount(0); }) ||
        !pflicht([&] { Comm1.setOutput(waehlen); }))
        return;
    // Only the modem's "OK" lets the user lift the handset; any other answer
    // is collected and the wait goes on. A line that hangs up meanwhile
    // ends the wait at once with the device's failure.
    if (!pflicht([&] {
            const std::uint32_t beginn = plat::tickCount();
            while (!antwort.contains(QLatin1String("OK"))) {
                if (!abfragen(antwort)) {
                    geschlossen = true;
                    return;
                }
                if (vergangen(beginn) >= std::uint32_t(OkFristMs))
                    throw plat::RtError(68, QStringLiteral("Telewahl"));
            }
        }))
        return;
    if (geschlossen) {
        // Closed while the modem was still dialing: the line is let go,
        // which hangs the modem up.
        Z::Ueberspringen([&] { Comm1.setPortOpen(false); });
        return;
    }
    if (!schritt([&] {
            antwort.clear();
            TonAusgeben(QStringLiteral("Telefon.Wav"));
            plat::MsgBox(QStringLiteral("Bitte jetzt den Telefonhörer abnehmen und ENTER drücken."),
                         plat::vbOKOnly | plat::vbInformation, TITEL);
        }) ||
        !schritt([&] { Comm1.setOutput(auflegen); }) || !schritt([&] { lauschen(1000, antwort); }) ||
        !schritt([&] { Comm1.setDTREnable(false); }) || !schritt([&] { warten(1000); }) ||
        !schritt([&] { Comm1.setDTREnable(true); }) || !schritt([&] { Comm1.setPortOpen(false); }))
        return;
    befAbbrechen_Click();
}

void Telewahl::befAbbrechen_Click()
{
    Z::ZeichenMelder zeichen(windowTitle());
    einstellen("COM2Dial", kombiModem->currentText());
    einstellen("DialString", kombiString->currentText());
    // Told over the window, before it goes.
    zeichen.melden();
    done(QDialog::Rejected);
}

void Telewahl::reject()
{
}

void Telewahl::closeEvent(QCloseEvent* e)
{
    // The close box stores the settings as "Abbrechen" does; the window is
    // only hidden, its opener closes it.
    e->ignore();
    befAbbrechen_Click();
}

void PulTeleWählen_Click(KartenFenster& main)
{
    QString nummer = main.FeldText(7);
    const QString mobil = main.FeldText(12);
    if ((LetztesFeld == 12 && !rt::Trim(mobil).isEmpty()) || rt::Trim(nummer).isEmpty())
        nummer = mobil;
    Telewahl fenster(main.Fenster());
    if (const QIcon telefon = main.KnopfBild(QStringLiteral("Telefon")); !telefon.isNull())
        fenster.setWindowIcon(telefon);
    fenster.txtNummer->setText(nummer);
    fenster.exec();
}
