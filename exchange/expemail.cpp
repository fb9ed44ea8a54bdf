#include "exchange/expemail.h"

#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/adressbuch.h"
#include "addressbook/kartenfenster.h"
#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/qpro.h"
#include "common/text.h"
#include "common/ton.h"
#include "platform/cursor.h"
#include "platform/dialogfenster.h"
#include "platform/dialogs.h"
#include "platform/eingabegrenze.h"
#include "platform/festegroesse.h"
#include "platform/prozess.h"
#include "platform/runtime.h"
#include "platform/sortierung.h"
#include "platform/tasten.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString MITTELPUNKT = QStringLiteral(" · ");

QString vorgabe(int index)
{
    return index == 0 ? QStringLiteral("{Vorname} {Nachname}°°{Straße} °°{PLZ} {Ort}") : QStringLiteral("Betrifft");
}

// The card index that ends a recipient entry.
int kartenIndex(const QString& eintrag)
{
    return eintrag.right(5).toInt();
}

// The card line of a recipient entry (none: the first card).
QString kartenZeile(const KartenFenster& main, const QListWidgetItem* eintrag)
{
    return main.Buch().Adressen()->zeile(eintrag ? kartenIndex(eintrag->text()) : 0);
}

} // namespace

QString eMailVorschau(const QString& vorlage, const QString& satz)
{
    const AdressFelder karte = AdresseZerlegen(satz);
    const QStringList& namen = FeldBezeichnungen();
    QString text = vorlage;
    for (int i = 0; i < AnzahlFelder; ++i) {
        // A brace from the card is typed as itself, and an inserted value is
        // never taken for a placeholder.
        QString wert = karte[i];
        wert.replace(QLatin1Char('{'), QStringLiteral("\x01")).replace(QLatin1Char('}'), QStringLiteral("{}}"));
        wert.replace(QLatin1Char('\x01'), QStringLiteral("{{}"));
        text = Ersetzen(text, QLatin1Char('{') + namen[i] + QLatin1Char('}'), wert);
    }
    while (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    QString aus;
    aus.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (QStringLiteral("+^%~()[]").contains(c))
            aus += QLatin1Char('{') + c + QLatin1Char('}');
        else
            aus += c;
    }
    return aus;
}

expEMAIL::expEMAIL(KartenFenster& main) : plat::Dialog(main.Fenster()), m_main(main)
{
    setObjectName(QStringLiteral("expEMAIL"));
    setWindowTitle(QStringLiteral("eMail über AOL versenden"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    plat::festeGroesse(this);

    const auto name = [](QWidget* w, const QString& n) {
        w->setObjectName(n);
        return w;
    };
    Rahmen1 = new QGroupBox(QStringLiteral("Liste verfügbarer eMail-Ruradizo"), this);
    name(Rahmen1, QStringLiteral("Rahmen1"));
    Liste = new QListWidget(Rahmen1);
    name(Liste, QStringLiteral("Liste"));
    Liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    befGetEmailList = new QPushButton(QStringLiteral("&Neuwahl"), Rahmen1);
    name(befGetEmailList, QStringLiteral("befGetEmailList"));
    Bezeichnung2 = new QLabel(QStringLiteral("Suche nach"), Rahmen1);
    name(Bezeichnung2, QStringLiteral("Bezeichnung2"));
    Bezeichnung1 = new QLabel(QStringLiteral("und nach"), Rahmen1);
    name(Bezeichnung1, QStringLiteral("Bezeichnung1"));
    for (int i = 0; i < 2; ++i) {
        txtSuch[i] = new QLineEdit(Rahmen1);
        name(txtSuch[i], QStringLiteral("txtSuch(%1)").arg(i));
        plat::setzeMaxLength(txtSuch[i], 8);
    }
    befOk = new QPushButton(QStringLiteral("&eMails verschicken"), this);
    name(befOk, QStringLiteral("befOk"));
    befAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    name(befAbbrechen, QStringLiteral("befAbbrechen"));
    befSetProvider = new QPushButton(QStringLiteral("An&melden"), this);
    name(befSetProvider, QStringLiteral("befSetProvider"));
    befSetProvider->setToolTip(QStringLiteral("AOL Zugangssoftware anmelden"));

    Rahmen2 = new QGroupBox(QStringLiteral("Die (Serien-) eMail"), this);
    name(Rahmen2, QStringLiteral("Rahmen2"));
    Bezeichnung5 = new QLabel(QStringLiteral("Verfügbare Platzhalter"), Rahmen2);
    name(Bezeichnung5, QStringLiteral("Bezeichnung5"));
    ListeFelder = new QListWidget(Rahmen2);
    name(ListeFelder, QStringLiteral("ListeFelder"));
    const char* tipps[] = {"Feld ins in den Text kopieren", "Feld ins Thema kopieren"};
    for (int i = 0; i < 2; ++i) {
        befFeldEinfg[i] = new QPushButton(QStringLiteral(">"), Rahmen2);
        name(befFeldEinfg[i], QStringLiteral("befFeldEinfg(%1)").arg(i));
        befFeldEinfg[i]->setToolTip(QString::fromUtf8(tipps[i]));
    }
    Bezeichnung4 = new QLabel(QStringLiteral("Die Mail"), Rahmen2);
    name(Bezeichnung4, QStringLiteral("Bezeichnung4"));
    Bezeichnung3 = new QLabel(QStringLiteral("Die Vorschau"), Rahmen2);
    name(Bezeichnung3, QStringLiteral("Bezeichnung3"));
    for (int i = 0; i < 2; ++i) {
        for (auto* boxen : {&Text1, &Text2}) {
            QWidget* box;
            if (i == 0) {
                auto* mehr = new plat::MehrzeilenFeld(Rahmen2);
                mehr->setMaxLength(999);
                mehr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                box = mehr;
            } else {
                auto* zeile = new QLineEdit(Rahmen2);
                plat::setzeMaxLength(zeile, 75);
                box = zeile;
            }
            (*boxen)[i] = box;
        }
        name(Text1[i], QStringLiteral("Text1(%1)").arg(i));
        name(Text2[i], QStringLiteral("Text2(%1)").arg(i));
        Text2[i]->setCursor(Qt::ArrowCursor);
        Text2[i]->installEventFilter(this);
    }
    if (auto* mehr = qobject_cast<plat::MehrzeilenFeld*>(Text2[0]))
        mehr->viewport()->setCursor(Qt::ArrowCursor);
    ProgressBar = new QProgressBar(this);
    name(ProgressBar, QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->hide();
    ZeitInit = new QTimer(this);
    ZeitInit->setObjectName(QStringLiteral("ZeitInit"));
    ZeitInit->setInterval(333);

    // Layout: the recipients on the left, the mail on the right.
    auto* links = new QGridLayout(Rahmen1);
    links->addWidget(Liste, 0, 0, 1, 3);
    links->addWidget(Bezeichnung2, 1, 0);
    links->addWidget(txtSuch[0], 1, 1);
    links->addWidget(befGetEmailList, 1, 2, 2, 1);
    links->addWidget(Bezeichnung1, 2, 0);
    links->addWidget(txtSuch[1], 2, 1);
    auto* rechts = new QGridLayout(Rahmen2);
    rechts->addWidget(Bezeichnung5, 0, 0);
    rechts->addWidget(ListeFelder, 1, 0, 4, 1);
    rechts->addWidget(Bezeichnung4, 0, 2);
    rechts->addWidget(befFeldEinfg[1], 1, 1);
    rechts->addWidget(Text1[1], 1, 2);
    rechts->addWidget(befFeldEinfg[0], 2, 1, Qt::AlignTop);
    rechts->addWidget(Text1[0], 2, 2);
    rechts->addWidget(Bezeichnung3, 3, 2);
    rechts->addWidget(Text2[1], 4, 2);
    rechts->addWidget(Text2[0], 5, 2);
    rechts->setColumnStretch(2, 1);
    // The placeholders as wide as the longest caption, the arrows as wide as
    // an arrow: the mail and its preview keep the rest, at least a line's
    // width, so that no word of a card is broken.
    {
        int breit = 0;
        for (const QString& n : FeldBezeichnungen())
            breit = std::max(breit, ListeFelder->fontMetrics().horizontalAdvance(n));
        ListeFelder->setFixedWidth(breit + 2 * ListeFelder->frameWidth()
                                   + ListeFelder->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12);
        for (QPushButton* k : befFeldEinfg)
            k->setFixedWidth(k->fontMetrics().horizontalAdvance(QStringLiteral(">")) + 20);
        for (QWidget* box : {Text1[0], Text1[1], Text2[0], Text2[1]})
            box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 40);
    }
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(befSetProvider);
    knoepfe->addStretch();
    knoepfe->addWidget(befOk);
    knoepfe->addWidget(befAbbrechen);
    auto* oben = new QHBoxLayout;
    oben->addWidget(Rahmen1, 1);
    oben->addWidget(Rahmen2, 2);
    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(oben);
    ganz->addLayout(knoepfe);
    ganz->addWidget(ProgressBar);
    // Fits a screen of 800 x 600, frame included.
    resize(760, 460);

    HilfeTasteEinrichten(this, 253);

    connect(ZeitInit, &QTimer::timeout, this, [this] { ZeitInit_Timer(); });
    connect(befGetEmailList, &QPushButton::clicked, this, [this] { befGetEmailList_Click(); });
    connect(Liste, &QListWidget::itemSelectionChanged, this, [this] { Liste_Click(); });
    connect(Liste, &QListWidget::currentRowChanged, this, [this] { Liste_Click(); });
    connect(static_cast<plat::MehrzeilenFeld*>(Text1[0]), &QPlainTextEdit::textChanged, this, [this] { Text1_Change(0); });
    connect(static_cast<QLineEdit*>(Text1[1]), &QLineEdit::textChanged, this, [this] { Text1_Change(1); });
    for (int i = 0; i < 2; ++i)
        connect(befFeldEinfg[i], &QPushButton::clicked, this, [this, i] { befFeldEinfg_Click(i); });
    connect(befSetProvider, &QPushButton::clicked, this, [this] { befSetProvider_click(); });
    connect(befOk, &QPushButton::clicked, this, [this] { befOk_Click(); });
    connect(befAbbrechen, &QPushButton::clicked, this, [this] { befAbbrechen_Click(); });

    Form_Load();
    ZeitInit->start();
}


QString expEMAIL::text(const std::array<QWidget*, 2>& boxen, int Index) const
{
    if (Index == 0)
        return static_cast<plat::MehrzeilenFeld*>(boxen[0])->textMitCRLF();
    return static_cast<QLineEdit*>(boxen[1])->text();
}

void expEMAIL::textSetzen(const std::array<QWidget*, 2>& boxen, int Index, const QString& text)
{
    if (Index == 0) {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        auto* box = static_cast<plat::MehrzeilenFeld*>(boxen[0]);
        box->setPlainText(t);
        box->moveCursor(QTextCursor::End);
    } else {
        auto* box = static_cast<QLineEdit*>(boxen[1]);
        box->setText(text);
        box->setCursorPosition(int(text.size()));
    }
}

QString expEMAIL::vorlagenSchluessel(int Index) const
{
    return DateiTeil(m_main.Buch().AdressDateiPfad(), 1) + QStringLiteral("_eMail") + QString::number(Index);
}

void expEMAIL::Form_Load()
{
    setWindowIcon(m_main.Fenster()->windowIcon());
    ListeFelder->clear();
    QStringList namen = FeldBezeichnungen();
    const QCollator ordnung = plat::deutscheSortierung();
    std::sort(namen.begin(), namen.end(), [&](const QString& a, const QString& b) { return ordnung.compare(a, b) < 0; });
    ListeFelder->addItems(namen);
    for (int i = 0; i < 2; ++i) {
        QString vorlage = IniLesen(QString(), QString(), vorlagenSchluessel(i), vorgabe(i));
        textSetzen(Text1, i, vorlage.replace(QStringLiteral("°°"), QStringLiteral("\r\n")));
    }
}

void expEMAIL::ZeitInit_Timer()
{
    ZeitInit->stop();
    befGetEmailList_Click();
}

void expEMAIL::befGetEmailList_Click()
{
    plat::setMauszeiger(plat::vbHourglass);
    ProgressBar->setValue(0);
    ProgressBar->show();
    {
        const QSignalBlocker still(Liste);
        Liste->clear();
        const QString such0 = txtSuch[0]->text().toLower();
        const QString such1 = txtSuch[1]->text().toLower();
        const QStringList& zeilen = m_main.Buch().Adressen()->zeilen();
        const int anzahl = int(zeilen.size());
        const int aktuell = m_main.ListIndex();
        for (int i = 0; i < anzahl; ++i) {
            if (anzahl > 1)
                ProgressBar->setValue(int(100LL * i / (anzahl - 1)));
            const QString& zeile = zeilen[i];
            const QString eMail = AdresseZerlegen(zeile)[14];
            if (eMail.size() < 2)
                continue;
            const QString klein = zeile.toLower();
            if (QInstr2(1, klein, such0) <= 0 || QInstr2(1, klein, such1) <= 0)
                continue;
            QString eintrag = eMail + QLatin1Char('\t') + rt::Trim(zeile) + QLatin1Char('\t') +
                              rt::Format(i, QStringLiteral("00000"));
            eintrag = Ersetzen(eintrag, QStringLiteral("\t"), MITTELPUNKT);
            eintrag = Ersetzen(eintrag, MITTELPUNKT + MITTELPUNKT, MITTELPUNKT);
            Liste->addItem(eintrag);
            if (i == aktuell) {
                Liste->setCurrentRow(Liste->count() - 1);
                Liste->item(Liste->count() - 1)->setSelected(true);
            }
        }
    }
    Liste_Click();
    ProgressBar->hide();
    plat::setMauszeiger(plat::vbDefault);
}

void expEMAIL::Liste_Click()
{
    int gewaehlt = 0;
    for (int i = 0; i < Liste->count(); ++i)
        gewaehlt += Liste->item(i)->isSelected() ? 1 : 0;
    Rahmen1->setTitle(QStringLiteral("%1 von %2 eMail-Ruradizo ausgewählt").arg(gewaehlt).arg(Liste->count()));
    befOk->setEnabled(gewaehlt != 0);
    VorschauZeigen(0);
    VorschauZeigen(1);
}

void expEMAIL::Text1_Change(int Index)
{
    VorschauZeigen(Index);
}

void expEMAIL::VorschauZeigen(int Index)
{
    textSetzen(Text2, Index, eMailVorschau(text(Text1, Index), kartenZeile(m_main, Liste->currentItem())));
}

bool expEMAIL::eventFilter(QObject* objekt, QEvent* ereignis)
{
    for (int i = 0; i < 2; ++i)
        if (objekt == Text2[i] && ereignis->type() == QEvent::FocusIn)
            Text2_GotFocus(i, static_cast<QFocusEvent*>(ereignis)->reason());
    return QDialog::eventFilter(objekt, ereignis);
}

void expEMAIL::Text2_GotFocus(int Index, Qt::FocusReason grund)
{
    // The previews are never edited: the focus passes on at once, the way
    // Tab or Shift+Tab brought it.
    plat::fokusWeitergeben(Text2[Index], grund);
}

void expEMAIL::befFeldEinfg_Click(int Index)
{
    const QListWidgetItem* feld = ListeFelder->currentItem();
    if (!feld || !feld->isSelected())
        return;
    const QString platzhalter = QLatin1Char('{') + feld->text() + QStringLiteral("} ");
    if (Index == 0)
        static_cast<plat::MehrzeilenFeld*>(Text1[0])->insertPlainText(platzhalter);
    else
        static_cast<QLineEdit*>(Text1[1])->insert(platzhalter);
    Text1[Index]->setFocus();
    ListeFelder->clearSelection();
    ListeFelder->setCurrentItem(nullptr);
}

void expEMAIL::befSetProvider_click()
{
    // Cancelling the dialog leaves the stored client as it was.
    Z::Ueberspringen([&] {
        const auto datei = plat::dialoge().fileDialog(false, QStringLiteral("Wo ist AOL 3.0i ?"), QString(),
                                                      ProgrammFilter(QStringLiteral("AOL 3.0i|aol.exe|Programm|*.exe|")));
        if (!datei || datei->isEmpty())
            return;
        Z::ZeichenMelder zeichen(windowTitle());
        IniSchreiben(QString(), QString(), QStringLiteral("PoviderAOL3"), datei->toLower());
    });
}

void expEMAIL::befOk_Click()
{
    // While the mails wait for the client's window or are being typed, a
    // second click sends nothing more.
    if (m_sendet)
        return;
    const QScopedValueRollback sendet(m_sendet, true);
    {
        // Told for both templates at once, before the sending begins.
        Z::ZeichenMelder zeichen(windowTitle());
        for (int i = 0; i < 2; ++i)
            IniSchreiben(QString(), QString(), vorlagenSchluessel(i),
                         Ersetzen(rt::RTrim(text(Text1, i)), QStringLiteral("\r\n"), QStringLiteral("°°")));
    }

    const QString programm = IniLesen(QString(), QString(), QStringLiteral("PoviderAOL3"), QString());
    if (!DateiVorhanden(programm)) {
        plat::MsgBox(QStringLiteral("Bitte noch die Provider-Software wählen und die Funktion erneut starten."),
                     plat::vbOKOnly | plat::vbInformation);
        befSetProvider_click();
        return;
    }
    // A client that cannot be started, or keys that cannot be sent here,
    // end the sending with a report. The keys go only to the client's own
    // window, once it has appeared, checked before every key: never to this
    // window (its list and templates) or any other one in front meanwhile.
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Versenden der eMail aufgetreten."));
    const QString name = DateiTeil(programm, 3);
    qint64 prozess = 0;
    if (!melder.schritt([&] { prozess = plat::programmStarten(programm, QString()); }))
        return;
    Warten(1);
    quint64 fenster = 0;
    // Without the client's window nothing is sent, and no mail is said to be.
    if (!melder.schritt([&] { fenster = plat::fensterAbwarten(prozess, name); }) || fenster == 0)
        return;
    ProgressBar->setValue(0);
    ProgressBar->show();
    // Only mails whose keys all reached the client count as sent.
    int gesendet = 0;
    const int anzahl = Liste->count();
    for (int i = 0; i < anzahl && !melder.verlassen(); ++i) {
        if (anzahl > 1)
            ProgressBar->setValue(int(100LL * i / (anzahl - 1)));
        if (!Liste->item(i)->isSelected())
            continue;
        Liste->setCurrentRow(i, QItemSelectionModel::NoUpdate);
        VorschauZeigen(0);
        VorschauZeigen(1);
        // The address of the card the previews show.
        const QString eMail = AdresseZerlegen(kartenZeile(m_main, Liste->currentItem()))[14];
        const QString folge = QStringLiteral("^m") + plat::tastenSchutz(eMail) + QStringLiteral("{Tab 2}") +
                              text(Text2, 1) + QStringLiteral("{Tab}") + text(Text2, 0) + QStringLiteral("{Tab} ~");
        // Braces left in a template are typed as they stand unless they
        // name a key.
        bool zugestellt = false;
        melder.schritt([&] {
            plat::tastenSendenAn(fenster, name, folge, plat::Lesart::Nachsichtig);
            zugestellt = true;
        });
        gesendet += zugestellt ? 1 : 0;
        QCoreApplication::processEvents();
    }
    ProgressBar->hide();
    // Abort ends the sending; what was sent up to then is still told.
    if (!melder.verlassen()) {
        Warten(1);
        melder.schritt([&] { plat::tastenSendenAn(fenster, name, QStringLiteral("%do")); });
    }
    TonAusgeben(QStringLiteral("#SystemExclamation"));
    const int antwort = plat::MsgBox(QStringLiteral("Es wurde") + (gesendet == 1 ? QStringLiteral(" ") : QStringLiteral("n ")) +
                                         QString::number(gesendet) +
                                         QStringLiteral(" eMail verschickt. Möchten Sie weitere eMail verschicken?"),
                                     plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2,
                                     QStringLiteral("eMail verschickt"));
    if (antwort != plat::vbYes)
        befAbbrechen_Click();
}

void expEMAIL::befAbbrechen_Click()
{
    hide();
}

void expEMAIL::reject()
{
    // Esc and the close box run "Abbrechen".
    befAbbrechen_Click();
}

void expEMAILZeigen(KartenFenster& main)
{
    expEMAIL fenster(main);
    fenster.exec();
}
