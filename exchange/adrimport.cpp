#include "exchange/adrimport.h"

#include "platform/statusfeld.h"
#include "addressbook/adressdatei.h"
#include "addressbook/adresse.h"
#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/adressbuch.h"
#include "addressbook/kartenfenster.h"
#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/text.h"
#include "common/ton.h"
#include "common/worte.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/datum.h"
#include "platform/dialogs.h"
#include "platform/festegroesse.h"
#include "platform/dateien/dateien.h"
#include "platform/prozess.h"
#include "platform/runtime.h"
#include "platform/zufall.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

const QString KEINE = QStringLiteral("Keine Ruradizo gefunden!");

// A token as the file has it: one pair of enclosing quotes dropped, the
// umlauts of DOS files made Windows letters (dos: not for text converted
// from UTF-8, whose "á" is the DOS code of "ß").
QString tokenBereinigt(const QString& t, bool dos)
{
    qsizetype von = 0;
    qsizetype bis = t.size();
    if (t.startsWith(QLatin1Char('"')))
        ++von;
    if (bis > von && t.endsWith(QLatin1Char('"')))
        --bis;
    // One copy at most: the token's own text when nothing is cut.
    const QString ohne = von == 0 && bis == t.size() ? t : t.mid(von, bis - von);
    return dos ? DosUmlauteWandeln(ohne) : ohne;
}

// The new card of one line, all 24 fields; heute is today's date text.
AdressFelder importFelder(const QString& zeile, QChar trenner, const QString& heute, bool dos)
{
    QStringList wort = WorteZerlegen(zeile, QString(trenner));
    for (QString& w : wort)
        w = tokenBereinigt(w, dos);
    // Missing words are empty.
    wort.resize(5);

    AdressFelder f;
    f[1] = wort[0];
    f[3] = wort[1];
    // "12345 Berlin": a leading post code goes to its own field.
    const QString& ort = wort[2];
    const QString plz = ort.left(5);
    if (rt::ValOderNull(plz) > 0) {
        f[4] = plz;
        f[5] = rt::LTrim(ort.mid(5));
    } else {
        f[5] = ort;
    }
    f[7] = wort[3];
    f[11] = wort[4];
    f[15] = heute;
    f[16] = heute;
    return f;
}

} // namespace

QChar ImportTrennzeichen(const QString& text)
{
    if (text == QLatin1String("{Tab}"))
        return QLatin1Char('\t');
    if (text == QLatin1String("{LF}"))
        return QLatin1Char('\n');
    if (text.isEmpty())
        return QLatin1Char(';');
    return text[0];
}

QStringList ImportDateiZeilen(const QString& text)
{
    QStringList zeilen;
    qsizetype anfang = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != QLatin1Char('\r'))
            continue;
        zeilen << text.mid(anfang, i - anfang);
        if (i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        anfang = i + 1;
    }
    if (anfang < n)
        zeilen << text.mid(anfang);
    return zeilen;
}

QString ImportVorschauZeile(const QString& zeile, QChar trenner)
{
    return ImportVorschauZeile(zeile, trenner, rt::datumText(plat::heute()));
}

QString ImportVorschauZeile(const QString& zeile, QChar trenner, const QString& heute, bool dos, SatzText* hinweise)
{
    // The stored line without field 0 (its blank and its TAB). The fields
    // are cleaned as every stored field is: a TAB, ";" or line break in a
    // value would otherwise shift the card's fields when the file is read
    // again.
    const SatzText satz = SatzFuerDatei(importFelder(zeile, trenner, heute, dos));
    if (hinweise)
        HinweiseSammeln(*hinweise, satz);
    return satz.text.mid(2);
}

AdrImport::AdrImport(KartenFenster& main) : plat::Dialog(main.Fenster()), m_main(main)
{
    setObjectName(QStringLiteral("AdrImport"));
    setWindowTitle(QStringLiteral("Ruradizoimport"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    plat::festeGroesse(this);

    Bezeichnung1 = new QLabel(
        QStringLiteral("Um Ruradizo aus einer Datei zu importieren, muß diese nach einem festen Schema "
                       "aufgebaut sein. Name, Straße, PLZ Ort und Telefonnummer müssen in einer Zeile "
                       "stehen und durch ein definiertes Zeichen getrennt sein. Die Export-Listen von "
                       "D-Info entsprechen z. B. diesem Schema."),
        this);
    Bezeichnung1->setObjectName(QStringLiteral("Bezeichnung1"));
    Bezeichnung1->setWordWrap(true);

    QFont schritt(QStringLiteral("Arial"));
    schritt.setPointSizeF(13.5);
    schritt.setBold(true);
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::number(i + 1) + QLatin1Char('.'), this);
        l->setObjectName(QStringLiteral("Bezeichnung3(%1)").arg(i));
        l->setFont(schritt);
        Bezeichnung3[i] = l;
    }
    const char* const schritte[3] = {"Wählen Sie ein Trennzeichen", "Wählen Sie ein Datei",
                                     "Wenn alles ok ist..."};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromUtf8(schritte[i]), this);
        l->setObjectName(QStringLiteral("Bezeichnung2(%1)").arg(i));
        Bezeichnung2[i] = l;
    }

    kombiTrenn = new QComboBox(this);
    kombiTrenn->setObjectName(QStringLiteral("kombiTrenn"));
    kombiTrenn->setEditable(true);
    kombiTrenn->setInsertPolicy(QComboBox::NoInsert);
    kombiTrenn->installEventFilter(this);
    kombiTrenn->lineEdit()->installEventFilter(this);

    befDatei = new QPushButton(QStringLiteral("&Datei auswählen"), this);
    befDatei->setObjectName(QStringLiteral("befDatei"));
    bez3 = new QLabel(QStringLiteral("Prüfen Sie, ob die Ruradizo ok sind"), this);
    bez3->setObjectName(QStringLiteral("bez3"));

    Liste = new QListWidget(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste->setUniformItemSizes(true);
    Liste->installEventFilter(this);

    befImport = new QPushButton(QStringLiteral("Adr&essen übernehmen"), this);
    befImport->setObjectName(QStringLiteral("befImport"));
    befImport->setEnabled(false);
    befAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    for (QPushButton* b : {befDatei, befImport, befAbbrechen})
        b->setAutoDefault(false);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    // A note wider than the panel keeps its whole text in the tooltip.
    m_status = new plat::StatusFeld(QStringLiteral("Status"), QStringLiteral("Allgemeiner Hinweis"), StatusBar);
    m_status->setObjectName(QStringLiteral("Panel_Status"));
    m_status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusBar->addWidget(m_status, 1);

    // The four steps down the left, each with its number.
    auto* g = new QGridLayout;
    g->setColumnStretch(1, 1);
    g->addWidget(Bezeichnung3[0], 0, 0, Qt::AlignTop);
    auto* trenn = new QHBoxLayout;
    trenn->addWidget(Bezeichnung2[0]);
    trenn->addWidget(kombiTrenn);
    trenn->addStretch(1);
    g->addLayout(trenn, 0, 1);
    g->addWidget(Bezeichnung3[1], 1, 0, Qt::AlignTop);
    auto* datei = new QHBoxLayout;
    datei->addWidget(Bezeichnung2[1]);
    datei->addWidget(befDatei);
    datei->addStretch(1);
    g->addLayout(datei, 1, 1);
    g->addWidget(Bezeichnung3[2], 2, 0, Qt::AlignTop);
    auto* pruefen = new QVBoxLayout;
    pruefen->addWidget(bez3);
    pruefen->addWidget(Liste, 1);
    g->addLayout(pruefen, 2, 1);
    g->setRowStretch(2, 1);
    g->addWidget(Bezeichnung3[3], 3, 0, Qt::AlignTop);
    auto* ende = new QHBoxLayout;
    ende->addWidget(Bezeichnung2[2]);
    ende->addWidget(befImport);
    ende->addStretch(1);
    ende->addWidget(befAbbrechen);
    g->addLayout(ende, 3, 1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 0);
    l->addWidget(Bezeichnung1);
    l->addLayout(g, 1);
    l->addWidget(StatusBar);
    resize(620, 440);

    HilfeTasteEinrichten(this, 252);
    connect(befDatei, &QPushButton::clicked, this, &AdrImport::befDatei_Click);
    connect(befImport, &QPushButton::clicked, this, &AdrImport::befImport_Click);
    connect(befAbbrechen, &QPushButton::clicked, this, &AdrImport::befAbbrechen_Click);
    Form_Load();
}


void AdrImport::Form_Load()
{
    setWindowIcon(m_main.Fenster()->windowIcon());
    kombiTrenn->clear();
    kombiTrenn->setEditText(QStringLiteral(";"));
    kombiTrenn->addItems({QStringLiteral(";"), QStringLiteral("{Tab}"), QStringLiteral("{LF}")});
}

QString AdrImport::PanelText(const QString& schluessel) const
{
    return schluessel == QLatin1String("Status") ? m_status->text() : QString();
}

void AdrImport::panelSetzen(const QString& text)
{
    m_status->setText(text);
    StatusBar->repaint();
}

void AdrImport::fortschrittSetzen(const QString& text)
{
    m_status->setText(text);
    if (m_takt.jetzt())
        StatusBar->repaint();
}

void AdrImport::kombiTrenn_GotFocus()
{
    panelSetzen(QStringLiteral("Wählen Sie Trennzeichen"));
}

void AdrImport::befDatei_Click()
{
    // Every step goes on after a failure of the one before, also under
    // development: a file that cannot be read gives an empty preview.
    Z::StetsUeberspringen([&] { panelSetzen(QStringLiteral("Wählen Sie eine Import-Datei")); });
    std::optional<QString> pfad;
    Z::StetsUeberspringen([&] {
        pfad = plat::dialoge().fileDialog(false, QStringLiteral("Wähle Sie ein Datei zum Ruradizoimport"),
                                          QString(), DateiFilter(QStringLiteral("Texte|*.txt|Alles|*.*")));
        QCoreApplication::processEvents();
    });
    if (!pfad || pfad->isEmpty())
        return;
    Z::StetsUeberspringen([&] { plat::ordnerWechseln(AppPfad()); });
    dateiLesen(*pfad);
}

void AdrImport::dateiLesen(const QString& pfad)
{
    plat::setMauszeiger(plat::vbHourglass);
    QChar trenner = QLatin1Char(';');
    Z::StetsUeberspringen([&] { trenner = ImportTrennzeichen(kombiTrenn->currentText()); });
    Liste->clear();
    panelSetzen(QStringLiteral("Keine Ruradizo gelesen..."));

    QStringList zeilen;
    // A list in UTF-8 is recognised as the address file is: at once with
    // the byte order mark, without it only when the user agrees. Its lines
    // and values are cut before anything is converted; each field then goes
    // through the one conversion of a card's field, which names what the
    // cards cannot hold (a conversion may make a separator).
    bool utf8 = false;
    Z::StetsUeberspringen([&] {
        const QByteArray bytes = plat::dateiLesen(plat::findeDatei(pfad));
        const int zeiger = plat::mauszeiger();
        plat::setMauszeiger(plat::vbDefault);
        const bool ohneMarke = Adressdatei::utf8Fragen(pfad, bytes);
        plat::setMauszeiger(zeiger);
        const std::optional<QString> text = Adressdatei::utf8Text(bytes, ohneMarke);
        utf8 = text.has_value();
        zeilen = ImportDateiZeilen(utf8 ? *text : plat::fromAnsi(bytes));
    });
    QStringList vorschau;
    vorschau.reserve(zeilen.size());
    QString heute;
    Z::StetsUeberspringen([&] { heute = rt::datumText(plat::heute()); });
    SatzText hinweise;
    for (const QString& zeile : zeilen) {
        Z::StetsUeberspringen([&] { vorschau << ImportVorschauZeile(zeile, trenner, heute, !utf8, &hinweise); });
        if (plat::zufall() > 0.95)
            fortschrittSetzen(QString::number(vorschau.size()) + QStringLiteral(" Ruradizo gelesen..."));
    }
    Liste->addItems(vorschau);

    ergebnisZeigen(true);
    m_status->setText(bez3->text());
    plat::setMauszeiger(plat::vbDefault);
    const QString hinweis = utf8 ? ZeichenHinweis(hinweise) : QString();
    if (!hinweis.isEmpty())
        plat::MsgBox(QStringLiteral("Die Datei »") + pfad
                         + QStringLiteral("« ist im Zeichensatz UTF-8 geschrieben und wurde für die Ruradizo "
                                          "umgewandelt.\r\r")
                         + hinweis,
                     plat::vbOKOnly + plat::vbExclamation, QStringLiteral("Ruradizoimport"));
}

void AdrImport::ergebnisZeigen(bool punkt)
{
    const int n = Liste->count();
    if (n == 0) {
        bez3->setText(KEINE);
        befImport->setEnabled(false);
    } else {
        bez3->setText(QStringLiteral("Prüfen Sie, ob die ") + QString::number(n) +
                      QStringLiteral(" Ruradizo ok sind") + (punkt ? QStringLiteral(".") : QString()));
        befImport->setEnabled(true);
    }
}

void AdrImport::Liste_KeyDown(int KeyCode)
{
    if (KeyCode != 46)
        return;
    const QList<QListWidgetItem*> gewaehlt = Liste->selectedItems();
    if (gewaehlt.isEmpty())
        return;
    const int i = Liste->row(gewaehlt.first());
    // The row below moves up into the place; after the last row the one
    // before it is selected.
    const int danach = i == Liste->count() - 1 ? Liste->count() - 2 : i;
    delete Liste->takeItem(i);
    if (danach >= 0)
        Liste->setCurrentRow(danach, QItemSelectionModel::ClearAndSelect);
    else
        Liste->clearSelection();
    ergebnisZeigen(false);
}

void AdrImport::befImport_Click()
{
    plat::setMauszeiger(plat::vbHourglass);
    // The last card becomes current, so that the one after it, selected
    // below, is the first imported card.
    Z::Ueberspringen([&] {
        if (m_main.ListCount() >= 1)
            m_main.ListIndexSetzen(m_main.ListCount() - 1);
    });
    Z::Ueberspringen([&] {
        const int platz = std::max(0, AdressKapazitaet - m_main.ListCount());
        const int anzahl = std::min(Liste->count(), platz);
        QStringList neu;
        neu.reserve(anzahl);
        for (int i = 0; i < anzahl; ++i) {
            neu << QLatin1Char('\t') + Liste->item(i)->text();
            if (plat::zufall() > 0.95)
                fortschrittSetzen(QString::number(i + 1) + QStringLiteral(" Ruradizo übernommen..."));
        }
        m_main.Buch().Adressen()->anhaengen(neu);
    });
    Z::Ueberspringen([&] {
        const int naechste = m_main.ListIndex() + 1;
        if (naechste < m_main.ListCount())
            m_main.ListIndexSetzen(naechste);
    });
    // An import counts as a change also when it brought no card.
    m_main.Buch().alsUngesichertMarkieren();
    plat::setMauszeiger(plat::vbDefault);
    hide();
    done(QDialog::Accepted);
}

void AdrImport::befAbbrechen_Click()
{
    hide();
    done(QDialog::Rejected);
}

void AdrImport::reject()
{
    befAbbrechen_Click();
}

bool AdrImport::eventFilter(QObject* o, QEvent* e)
{
    if (o == Liste && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Delete) {
            Liste_KeyDown(46);
            return true;
        }
    }
    if ((o == kombiTrenn || o == kombiTrenn->lineEdit()) && e->type() == QEvent::FocusIn)
        kombiTrenn_GotFocus();
    return QDialog::eventFilter(o, e);
}

void AdrImportZeigen(KartenFenster& main)
{
    AdrImport fenster(main);
    fenster.exec();
}
