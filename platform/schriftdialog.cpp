/*
 * Builds the font dialog from combo boxes for family, size and colour, four style check boxes and
 * a sample label. Every control change calls musterZeigen, which reads the current state back
 * through wahl() and applies it to the sample. wahl() starts from the font the dialog was opened
 * with, so attributes that no control covers are passed through. The point limits are enforced
 * twice: the size box's validator limits what can be typed, and wahl() clamps whatever text is
 * there.
 */
#include "platform/schriftdialog.h"

#include "platform/farben.h"
#include "platform/festegroesse.h"
#include "platform/oberflaeche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace plat {

namespace {

// One entry of the colour list: its German name and the colour number that the item carries as
// data.
struct Grundfarbe {
    const char* name;
    int nummer;
};

// The sixteen basic colours the old font dialog offered.
constexpr Grundfarbe kGrundfarben[] = {
    {"Schwarz", 0x000000},   {"Dunkelrot", 0x000080}, {"Grün", 0x008000},      {"Oliv", 0x008080},
    {"Dunkelblau", 0x800000}, {"Violett", 0x800080},  {"Blaugrün", 0x808000},  {"Grau", 0x808080},
    {"Silber", 0xC0C0C0},    {"Rot", 0x0000FF},       {"Hellgrün", 0x00FF00},  {"Gelb", 0x00FFFF},
    {"Blau", 0xFF0000},      {"Fuchsie", 0xFF00FF},   {"Türkis", 0xFFFF00},    {"Weiß", 0xFFFFFF},
};

// A 16×12 swatch for a colour entry; an invalid colour is painted black instead of being left
// blank.
QIcon farbfeld(const QColor& farbe)
{
    QPixmap p(16, 12);
    p.fill(farbe.isValid() ? farbe : QColor(Qt::black));
    return QIcon(p);
}

} // namespace

// The limits are made sane before use: the minimum is at least 1 and the maximum is at least the
// minimum. With 0 and 0, both become 1.
SchriftDialog::SchriftDialog(const SchriftWahl& start, int minPunkte, int maxPunkte, QWidget* parent)
    : QDialog(parent)
    , m_min(std::max(1, minPunkte))
    , m_max(std::max(std::max(1, minPunkte), maxPunkte))
    , m_start(start.schrift)
{
    setWindowTitle(QStringLiteral("Schriftart"));
    // The families by name, in the dialog's own font: a symbol font's name
    // stays readable, and a Windows family is listed (and kept) under the
    // name that was stored, not under its stand-in's.
    kombiSchrift = new QComboBox(this);
    kombiSchrift->setObjectName(QStringLiteral("kombiSchrift"));
    kombiSchrift->setEditable(true);
    kombiSchrift->setInsertPolicy(QComboBox::NoInsert);
    kombiSchrift->addItems(schriftFamilien());
    // MatchFixedString compares without letter case; -1 when the family is not listed, which
    // leaves no entry selected.
    const int gefunden = kombiSchrift->findText(start.schrift.family(), Qt::MatchFixedString);
    kombiSchrift->setCurrentIndex(gefunden);
    // A font that is not installed keeps its name, and so does a stored
    // name in other letter case.
    kombiSchrift->setEditText(start.schrift.family());

    kombiGroesse = new QComboBox(this);
    kombiGroesse->setObjectName(QStringLiteral("kombiGroesse"));
    kombiGroesse->setEditable(true);
    // While typing, only whole numbers between the limits are accepted as final.
    kombiGroesse->setValidator(new QIntValidator(m_min, m_max, kombiGroesse));
    // The preset sizes are shown only where they fall within the limits; with limits of 8 to 20,
    // the list runs from 8 to 20.
    for (int g : {4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        if (g >= m_min && g <= m_max)
            kombiGroesse->addItem(QString::number(g));
    // A font set in pixels reports -1 points, and the clamp turns that into the minimum. The text
    // is written in the locale's notation, so 10.5 shows as "10,5" in German and wahl() reads it
    // back with the same locale.
    const double groesse = std::clamp(start.schrift.pointSizeF(), double(m_min), double(m_max));
    kombiGroesse->setEditText(QLocale().toString(groesse));

    strgFett = new QCheckBox(QStringLiteral("&Fett"), this);
    strgFett->setObjectName(QStringLiteral("strgFett"));
    strgFett->setChecked(start.schrift.bold());
    strgKursiv = new QCheckBox(QStringLiteral("&Kursiv"), this);
    strgKursiv->setObjectName(QStringLiteral("strgKursiv"));
    strgKursiv->setChecked(start.schrift.italic());
    strgUnterstrichen = new QCheckBox(QStringLiteral("&Unterstrichen"), this);
    strgUnterstrichen->setObjectName(QStringLiteral("strgUnterstrichen"));
    strgUnterstrichen->setChecked(start.schrift.underline());
    strgDurchgestrichen = new QCheckBox(QStringLiteral("&Durchgestrichen"), this);
    strgDurchgestrichen->setObjectName(QStringLiteral("strgDurchgestrichen"));
    strgDurchgestrichen->setChecked(start.schrift.strikeOut());

    kombiFarbe = new QComboBox(this);
    kombiFarbe->setObjectName(QStringLiteral("kombiFarbe"));
    int gewaehlt = -1;
    for (const Grundfarbe& g : kGrundfarben) {
        // The index is taken before adding, so it is the position of the matching entry.
        if (g.nummer == start.farbe)
            gewaehlt = kombiFarbe->count();
        kombiFarbe->addItem(farbfeld(farbeAusNummer(g.nummer)), QString::fromUtf8(g.name), g.nummer);
    }
    if (gewaehlt < 0) {
        // A colour of its own (or a system colour) stays selectable and comes
        // back unchanged.
        kombiFarbe->insertItem(0, farbfeld(farbeAusNummer(start.farbe)), QStringLiteral("Benutzerdefiniert"),
                               start.farbe);
        // The custom entry carries the start number as data, so wahl() returns that number
        // unchanged when the user does not pick another colour.
        gewaehlt = 0;
    }
    kombiFarbe->setCurrentIndex(gewaehlt);

    bezMuster = new QLabel(QStringLiteral("AaBbYyZzÄäÖöÜüß"), this);
    bezMuster->setObjectName(QStringLiteral("bezMuster"));
    // The dialog keeps its size: a large sample is cut, it does not stretch
    // the dialog.
    bezMuster->setFixedHeight(64);
    bezMuster->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    bezMuster->setAlignment(Qt::AlignCenter);

    auto* form = new QFormLayout;
    // The "&" marks the Alt-key letter; addRow creates the label and makes the box its buddy.
    form->addRow(QStringLiteral("Schrift&art:"), kombiSchrift);
    form->addRow(QStringLiteral("&Größe:"), kombiGroesse);
    auto* effekte = new QGroupBox(QStringLiteral("Darstellung"), this);
    auto* eLayout = new QVBoxLayout(effekte);
    for (QCheckBox* c : {strgFett, strgKursiv, strgUnterstrichen, strgDurchgestrichen})
        eLayout->addWidget(c);
    auto* fLayout = new QHBoxLayout;
    auto* bezFarbe = new QLabel(QStringLiteral("Fa&rbe:"), this);
    // The buddy is set by hand here, since this label is not made by the form layout; Alt+R then
    // focuses the colour box.
    bezFarbe->setBuddy(kombiFarbe);
    fLayout->addWidget(bezFarbe);
    fLayout->addWidget(kombiFarbe, 1);
    eLayout->addLayout(fLayout);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Only Cancel is relabelled; OK keeps the text it has.
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(effekte);
    layout->addWidget(bezMuster);
    layout->addWidget(knoepfe);

    connect(kombiSchrift, &QComboBox::currentTextChanged, this, &SchriftDialog::musterZeigen);
    connect(kombiGroesse, &QComboBox::currentTextChanged, this, &SchriftDialog::musterZeigen);
    connect(kombiFarbe, &QComboBox::currentIndexChanged, this, &SchriftDialog::musterZeigen);
    for (QCheckBox* c : {strgFett, strgKursiv, strgUnterstrichen, strgDurchgestrichen})
        connect(c, &QCheckBox::toggled, this, &SchriftDialog::musterZeigen);
    // Called once by hand so that the sample shows the starting choice before any control changes.
    musterZeigen();
    festeGroesse(this);
}


// Builds the choice from the controls over a copy of the starting font, so anything the controls
// do not set stays as it was.
SchriftWahl SchriftDialog::wahl() const
{
    SchriftWahl w;
    w.schrift = m_start;
    const QString name = kombiSchrift->currentText().trimmed();
    // An emptied family field keeps the starting family.
    if (!name.isEmpty())
        w.schrift.setFamily(name);
    bool ok = false;
    double groesse = QLocale().toDouble(kombiGroesse->currentText(), &ok);
    // Text that does not parse in the locale, such as "" while the user is typing, falls back to
    // the starting size; either way the size is then clamped to the limits.
    if (!ok)
        groesse = m_start.pointSizeF();
    w.schrift.setPointSizeF(std::clamp(groesse, double(m_min), double(m_max)));
    w.schrift.setBold(strgFett->isChecked());
    w.schrift.setItalic(strgKursiv->isChecked());
    w.schrift.setUnderline(strgUnterstrichen->isChecked());
    w.schrift.setStrikeOut(strgDurchgestrichen->isChecked());
    // The colour comes from the item's data, not its name, so the custom entry returns its stored
    // number.
    w.farbe = kombiFarbe->currentData().toInt();
    return w;
}

// Reads the choice the same way the caller will get it, so the sample shows exactly what OK would
// return.
void SchriftDialog::musterZeigen()
{
    const SchriftWahl w = wahl();
    bezMuster->setFont(w.schrift);
    QPalette p = bezMuster->palette();
    const QColor c = farbeAusNummer(w.farbe);
    // When the colour number gives no valid colour, the label keeps its palette's text colour.
    if (c.isValid())
        p.setColor(QPalette::WindowText, c);
    bezMuster->setPalette(p);
}

} // namespace plat
