/*
 * Fills eight rows from the clipboard and lets the user correct them before the caller writes them
 * into the card. ZwischenablageWerte cuts the text in two passes into up to eight values. The
 * constructor builds each row from a target list, an arrow and a value edit, connects everything
 * and ends by calling Form_Load, which fills the lists with VERWERFEN and the main window's field
 * names and puts the values into the edits. When a row edit gets the focus, the event filter
 * passes it to Feld_GotFocus, which writes the row number into bezFeldMove; the remove and insert
 * buttons read it back from there. mnuImpZA_Click reads the hidden strgAbbruch flag, the targets
 * and the values after exec returns.
 */
#include "exchange/impza.h"

#include "addressbook/kartenfenster.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/ton.h"
#include "common/worte.h"
#include "platform/eingabegrenze.h"
#include "platform/festegroesse.h"
#include "platform/runtime.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Entry 0 of every target list marks a row as skipped; entry i+1 stands for field i, which is why
// mnuImpZA_Click writes to field k-1.
const QString VERWERFEN = QStringLiteral("--- verwerfen ---");
// The entry each row starts on: Nachname, Vorname, Straße, PLZ, Ort,
// Telefon, Telefax, Zusatzbemerkung.
constexpr int VORGABE[ImpZAZeilen] = {2, 3, 4, 5, 6, 8, 9, 12};

// Replaces only the first occurrence of was; a string without it is left unchanged.
void erstesZeichenErsetzen(QString& s, QChar was, QChar durch)
{
    const qsizetype i = s.indexOf(was);
    if (i >= 0)
        s[i] = durch;
}

} // namespace

std::array<QString, ImpZAZeilen> ZwischenablageWerte(const QString& text, double version)
{
    QString t = text;
    // CR LF becomes CR first, so that the next replacement does not turn one line end into CR CR.
    t.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    // Text copied on this system ends its lines with LF alone.
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));

    const QChar TAB = QLatin1Char('\t');
    // Version 97 cuts only at commas here, so its line ends stay inside the pieces until the
    // second pass.
    const QStringList zeilen = WorteZerlegen(t, version == 97 ? QStringLiteral(",") : QStringLiteral("\t\r"));
    QString verbunden;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QString w = rt::Trim(zeilen[i]);
        // "12345 Berlin": post code and town become two values; "12345 Au"
        // is too short to be taken for that.
        if (rt::ValOderNull(w.left(5)) > 0 && w.size() > 8 && w[5] == QLatin1Char(' '))
            w[5] = TAB;
        if (i == 0) {
            // "Mustermann, Hans"; the old directory writes "Mustermann Hans".
            erstesZeichenErsetzen(w, QLatin1Char(','), TAB);
            if (version == 97)
                erstesZeichenErsetzen(w, QLatin1Char(' '), TAB);
        }
        // Every piece, empty or not, is followed by a tab. The tab put in for post code and town,
        // or inside the name, therefore splits a piece into two values in the second pass, which
        // also cuts at comma and semicolon.
        verbunden += w + TAB;
    }

    QStringList wort = WorteZerlegen(verbunden, QStringLiteral("\t\r,;"));
    // What does not fit goes into the last row, a line each.
    if (wort.size() > ImpZAZeilen) {
        QString& letzte = wort[ImpZAZeilen - 1];
        for (qsizetype i = ImpZAZeilen; i < wort.size(); ++i)
            letzte += QLatin1Char('~') + wort[i];
        letzte.replace(QLatin1Char('~'), QLatin1String("\r\n"));
        wort.resize(ImpZAZeilen);
    }
    // With fewer than eight values, the remaining rows stay empty.
    std::array<QString, ImpZAZeilen> werte;
    for (qsizetype i = 0; i < wort.size(); ++i)
        werte[std::size_t(i)] = rt::Trim(wort[i]);
    return werte;
}

ImpZA::ImpZA(KartenFenster& main) : plat::Dialog(main.Fenster()), m_main(main)
{
    setObjectName(QStringLiteral("ImpZA"));
    setWindowTitle(QStringLiteral("Ruradizo-Import aus der Zwischenablage"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    plat::festeGroesse(this);

    auto* zeilen = new QGridLayout;
    zeilen->setColumnStretch(2, 1);
    for (int i = 0; i < ImpZAZeilen; ++i) {
        auto* k = new QComboBox(this);
        k->setObjectName(QStringLiteral("KombiFeldZiel(%1)").arg(i));
        k->setEditable(false);
        KombiFeldZiel[i] = k;
        auto* pfeil = new QLabel(QStringLiteral("->"), this);
        pfeil->setObjectName(QStringLiteral("Bezeichnung2(%1)").arg(i));
        Bezeichnung2[i] = pfeil;
        auto* f = new QLineEdit(this);
        f->setObjectName(QStringLiteral("Feld(%1)").arg(i));
        // Typing only; what the program fills in is never cut.
        plat::setzeMaxLength(f, i < ImpZAZeilen - 1 ? 50 : 1024);
        // The filter turns each edit's focus into Feld_GotFocus, and the remove and insert buttons
        // depend on the row it records.
        f->installEventFilter(this);
        Feld[i] = f;
        zeilen->addWidget(k, i, 0);
        zeilen->addWidget(pfeil, i, 1);
        zeilen->addWidget(f, i, 2);
    }

    Rahmen1 = new QGroupBox(QStringLiteral("Feld"), this);
    Rahmen1->setObjectName(QStringLiteral("Rahmen1"));
    bezFeldMove = new QLabel(Rahmen1);
    bezFeldMove->setObjectName(QStringLiteral("bezFeldMove"));
    bezFeldMove->setMinimumHeight(2 * fontMetrics().height());
    bezFeldMove->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const char* const schieben[2] = {"ent&fernen", "e&infügen"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(schieben[i]), Rahmen1);
        b->setObjectName(QStringLiteral("befFelderSchieb(%1)").arg(i));
        // Disabled until a row edit has had the focus, because the buttons act on the row that
        // Feld_GotFocus noted in bezFeldMove.
        b->setEnabled(false);
        b->setAutoDefault(false);
        befFelderSchieb[i] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { befFelderSchieb_Click(i); });
    }
    auto* rahmen = new QVBoxLayout(Rahmen1);
    rahmen->addWidget(bezFeldMove);
    rahmen->addWidget(befFelderSchieb[0]);
    rahmen->addWidget(befFelderSchieb[1]);

    befOk = new QPushButton(QStringLiteral("Felder über&nehmen"), this);
    befOk->setObjectName(QStringLiteral("befOk"));
    befOk->setDefault(true);
    befAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    befAbbrechen->setAutoDefault(false);
    // Never shown. It only carries the cancel choice out to mnuImpZA_Click, which reads it after
    // exec instead of using exec's result.
    strgAbbruch = new QCheckBox(QStringLiteral("Esc"), this);
    strgAbbruch->setObjectName(QStringLiteral("strgAbbruch"));
    strgAbbruch->hide();

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Rahmen1);
    rechts->addStretch(1);
    rechts->addWidget(befOk);
    rechts->addWidget(befAbbrechen);
    auto* l = new QHBoxLayout(this);
    l->addLayout(zeilen, 1);
    l->addLayout(rechts);
    resize(640, sizeHint().height());

    // The values first, row 0 first: row 0 has the focus on opening.
    for (int i = 1; i < ImpZAZeilen; ++i)
        setTabOrder(Feld[i - 1], Feld[i]);
    setTabOrder(Feld[ImpZAZeilen - 1], KombiFeldZiel[0]);
    for (int i = 1; i < ImpZAZeilen; ++i)
        setTabOrder(KombiFeldZiel[i - 1], KombiFeldZiel[i]);
    setTabOrder(KombiFeldZiel[ImpZAZeilen - 1], befFelderSchieb[0]);
    setTabOrder(befFelderSchieb[0], befFelderSchieb[1]);
    setTabOrder(befFelderSchieb[1], befOk);
    setTabOrder(befOk, befAbbrechen);
    Feld[0]->setFocus();

    HilfeTasteEinrichten(this, 252);
    connect(befOk, &QPushButton::clicked, this, &ImpZA::befOk_Click);
    connect(befAbbrechen, &QPushButton::clicked, this, &ImpZA::befAbbrechen_Click);
    // Connected before Form_Load fills the lists, so filling them fires KombiFeldZiel_Click;
    // m_laden holds the duplicate rule back meanwhile.
    for (int i = 0; i < ImpZAZeilen; ++i)
        connect(KombiFeldZiel[i], &QComboBox::currentIndexChanged, this, [this, i] { KombiFeldZiel_Click(i); });
    Form_Load();
}


void ImpZA::Form_Load()
{
    Z::Ueberspringen([&] { setWindowIcon(m_main.Fenster()->windowIcon()); });
    Z::Ueberspringen([&] {
        m_laden = 1;
        QStringList ziele{VERWERFEN};
        for (int i = 0; i < AnzahlFelder; ++i)
            ziele << m_main.FeldName(i);
        for (int i = 0; i < ImpZAZeilen; ++i) {
            KombiFeldZiel[i]->clear();
            KombiFeldZiel[i]->addItems(ziele);
            KombiFeldZiel[i]->setCurrentIndex(VORGABE[i]);
        }
        m_laden = 0;
    });
    // Set again outside the step, so that a step ending before its own reset still leaves the
    // duplicate rule active.
    m_laden = 0;
    // Stays 0 if the setting is not read, and 0 splits like any version other than 97; the stored
    // default "3.0" gives 3.
    double version = 0;
    Z::Ueberspringen([&] {
        version = rt::ValOderNull(IniLesen(QString(), QString(), QStringLiteral("DInfoVer"), QStringLiteral("3.0")));
    });
    Z::Ueberspringen([&] {
        const auto werte = ZwischenablageWerte(QGuiApplication::clipboard()->text(), version);
        for (int i = 0; i < ImpZAZeilen; ++i)
            Feld[i]->setText(werte[std::size_t(i)]);
    });
}

void ImpZA::Feld_GotFocus(int Index)
{
    Feld[Index]->selectAll();
    befFelderSchieb[0]->setEnabled(true);
    befFelderSchieb[1]->setEnabled(true);
    // The label is also the shared state of the two move buttons: befFelderSchieb_Click reads the
    // row number back from its leading digits. For example, "3. Feld\n..." gives 3, which is row
    // 2.
    bezFeldMove->setText(QString::number(Index + 1) + QStringLiteral(". Feld\n") + Feld[Index]->text());
}

void ImpZA::befFelderSchieb_Click(int Index)
{
    // An empty label, as before any row has had the focus, yields 0, so p is -1 and the click does
    // nothing.
    const int p = int(rt::ValOderNull(bezFeldMove->text())) - 1;
    if (p < 0 || p >= ImpZAZeilen)
        return;
    // The values move; the targets stay in their rows.
    if (Index == 0) {
        // Remove, e.g. p = 2: the value of row 2 is dropped, the values of rows 3 to 7 move up one
        // row, and row 7 becomes empty.
        for (int i = p; i < ImpZAZeilen - 1; ++i)
            Feld[i]->setText(Feld[i + 1]->text());
        Feld[ImpZAZeilen - 1]->clear();
        Feld[p]->setFocus();
    } else {
        // Insert, e.g. p = 2: the values of rows 2 to 6 move down one row, the value of row 7 is
        // dropped, and row 2 is left empty.
        for (int i = ImpZAZeilen - 1; i > p; --i)
            Feld[i]->setText(Feld[i - 1]->text());
        Feld[p]->setFocus();
        Feld[p]->clear();
    }
    // A window that is not active gets no focus events: the row is made
    // current all the same.
    if (!Feld[p]->hasFocus())
        Feld_GotFocus(p);
}

void ImpZA::KombiFeldZiel_Click(int Index)
{
    if (m_laden != 0)
        return;
    // Each field takes the value of one row at most.
    const int ziel = KombiFeldZiel[Index]->currentIndex();
    for (int i = 0; i < ImpZAZeilen; ++i)
        if (i != Index && KombiFeldZiel[i]->currentIndex() == ziel)
            KombiFeldZiel[i]->setCurrentIndex(0);
}

void ImpZA::befOk_Click()
{
    hide();
    done(QDialog::Accepted);
}

void ImpZA::befAbbrechen_Click()
{
    // This flag, not the dialog's result, is what mnuImpZA_Click reads to skip the transfer.
    strgAbbruch->setChecked(true);
    hide();
    done(QDialog::Rejected);
}

void ImpZA::reject()
{
    // Esc and the close box therefore set the cancel flag as well; done() does not call reject(),
    // so this does not recurse.
    befAbbrechen_Click();
}

bool ImpZA::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn)
        for (int i = 0; i < ImpZAZeilen; ++i)
            if (o == Feld[i])
                Feld_GotFocus(i);
    // The event always goes on to the base class, so the edit still receives its focus.
    return QDialog::eventFilter(o, e);
}

void mnuImpZA_Click(KartenFenster& main)
{
    ImpZA fenster(main);
    // The dialog lives on the stack until this function ends, so its widgets can still be read
    // after exec returns.
    fenster.exec();
    if (fenster.strgAbbruch->isChecked())
        return;
    for (int i = 0; i < ImpZAZeilen; ++i) {
        const QString wert = fenster.Feld[i]->text();
        const int k = fenster.KombiFeldZiel[i]->currentIndex();
        // A blank row never clears its field.
        if (!rt::Trim(wert).isEmpty() && k >= 1)
            main.FeldTextSetzen(k - 1, wert);
    }
    // Runs whenever the window was not cancelled, even if no row was written.
    main.AdresseUebernehmen(0);
}
