#include "platform/printer.h"

#include "platform/error.h"
#include "platform/farben.h"
#include "platform/dateien/dateien.h"
#include "platform/druckserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <algorithm>

namespace plat {

namespace {

// A text cut at its line breaks (CR LF, CR or LF each end a line).
QStringList zeilen(const QString& text)
{
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    return text.split(umbruch);
}

QColor druckFarbe(int farbe)
{
    // A number that names no colour prints black.
    const QColor c = farbeAusNummer(farbe);
    return c.isValid() ? c : QColor(Qt::black);
}

} // namespace

Drucker::Drucker()
{
    m_schrift = QFont(QStringLiteral("Arial"));
    m_schrift.setPointSizeF(10);
}

Drucker::~Drucker() = default;

void Drucker::setOrientation(int ausrichtung)
{
    if (ausrichtung != vbPRORPortrait && ausrichtung != vbPRORLandscape)
        throw RtError(380, QStringLiteral("Printer.Orientation"));
    m_ausrichtung = ausrichtung;
    ausrichtungGeaendert();
}

double Drucker::cmJeEinheit() const
{
    switch (m_massstab) {
    case vbTwips: return 2.54 / 1440.0;
    case vbPoints: return 2.54 / 72.0;
    case vbInches: return 2.54;
    case vbMillimeters: return 0.1;
    default: return 1.0;
    }
}

void Drucker::setScaleMode(int massstab)
{
    if (massstab != vbTwips && massstab != vbPoints && massstab != vbInches && massstab != vbMillimeters
        && massstab != vbCentimeters)
        throw RtError(380, QStringLiteral("Printer.ScaleMode"));
    const double x = xCm(m_x);
    const double y = yCm(m_y);
    m_massstab = massstab;
    m_links = 0;
    m_oben = 0;
    m_x = x / cmJeEinheit();
    m_y = y / cmJeEinheit();
}

double Drucker::scaleWidth() const
{
    return bereichCm().width() / cmJeEinheit();
}

double Drucker::scaleHeight() const
{
    return bereichCm().height() / cmJeEinheit();
}

void Drucker::setFontName(const QString& name)
{
    m_schrift.setFamily(name);
}

void Drucker::setFontSize(double punkte)
{
    if (!(punkte > 0) || punkte > 2160)
        throw RtError(380, QStringLiteral("Printer.FontSize"));
    m_schrift.setPointSizeF(punkte);
}

double Drucker::textWidth(const QString& text)
{
    double breite = 0;
    for (const QString& z : zeilen(text))
        breite = std::max(breite, breiteCm(m_schrift, z));
    return breite / cmJeEinheit();
}

double Drucker::textHeight(const QString& text)
{
    return zeilen(text).size() * zeilenHoeheCm(m_schrift) / cmJeEinheit();
}

void Drucker::oeffnen()
{
    if (m_offen)
        return;
    // A new job starts afresh: a document whose hand-over failed is not
    // handed over with it.
    if (m_uebergabe) {
        m_uebergabe = false;
        uebergabeVerwerfen();
    }
    beginnen();
    m_offen = true;
}

void Drucker::print(const QString& text, bool zeilenende)
{
    const QStringList teile = zeilen(text);
    const double hoehe = zeilenHoeheCm(m_schrift) / cmJeEinheit();
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const QString& teil = teile[i];
        if (!teil.isEmpty()) {
            oeffnen();
            zeichneText(xCm(m_x), yCm(m_y), teil, m_schrift, m_farbe);
        }
        if (i + 1 < teile.size()) {
            m_x = 0;
            m_y += hoehe;
        } else {
            m_x += breiteCm(m_schrift, teil) / cmJeEinheit();
        }
    }
    if (zeilenende) {
        oeffnen();
        m_x = 0;
        m_y += hoehe;
    }
}

void Drucker::line(double x1, double y1, double x2, double y2, bool rahmen)
{
    oeffnen();
    zeichneLinie(xCm(x1), yCm(y1), xCm(x2), yCm(y2), rahmen, m_farbe);
    m_x = x2;
    m_y = y2;
}

void Drucker::anfangSetzen()
{
    m_x = 0;
    m_y = 0;
}

void Drucker::newPage()
{
    oeffnen();
    seiteWechseln();
    anfangSetzen();
}

void Drucker::endDoc()
{
    anfangSetzen();
    if (m_offen) {
        // Closed before anything can fail: a failed end leaves no document
        // open that later output would draw on.
        m_offen = false;
        beenden();
        m_uebergabe = true;
    }
    if (m_uebergabe) {
        uebergeben();
        m_uebergabe = false;
    }
}

void Drucker::killDoc()
{
    anfangSetzen();
    const bool offen = m_offen;
    m_offen = false;
    if (m_uebergabe) {
        m_uebergabe = false;
        uebergabeVerwerfen();
    }
    if (offen)
        abbrechen();
}

// ---------------------------------------------------------------------------

QtDrucker::QtDrucker()
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_printer->setPageOrientation(QPageLayout::Portrait);
    m_massPuffer.open(QIODevice::WriteOnly);
    m_mass = std::make_unique<QPdfWriter>(&m_massPuffer);
}

QtDrucker::~QtDrucker()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

bool QtDrucker::istPdf() const
{
    return m_printer->outputFormat() == QPrinter::PdfFormat;
}

QString QtDrucker::deviceName() const
{
    if (istPdf())
        return m_pdf;
    return m_printer->printerName();
}

QString QtDrucker::bezeichnung() const
{
    // A queue deleted on the server is no printer any more; a server that
    // does not answer now leaves the name as chosen.
    if (!istPdf() && !m_printer->printerName().isEmpty()
        && warteschlangeVorhanden(m_printer->printerName()) == Vorhanden::Nein)
        return QString();
    return deviceName();
}

bool QtDrucker::eingerichtet() const
{
    return !deviceName().isEmpty();
}

void QtDrucker::bereitPruefen() const
{
    if (!eingerichtet())
        throw RtError(482, QStringLiteral("Printer"), QStringLiteral("Es ist kein Drucker eingerichtet"),
                      RtError::Zugriff::Einrichtung);
    if (!istPdf())
        warteschlangePruefen(m_printer->printerName());
}

void QtDrucker::setDeviceName(const QString& name)
{
    if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        setPdfDatei(name);
        return;
    }
    m_printer->setOutputFormat(QPrinter::NativeFormat);
    m_printer->setPrinterName(name);
    m_pdf.clear();
}

namespace {
// Never a name relative to wherever the program was started from.
QString imHeimordner(const QString& pfad)
{
    return QDir::isAbsolutePath(pfad) ? pfad : QDir::home().absoluteFilePath(pfad);
}

// The absolute name of a PDF file; one that does not end in ".pdf" is
// refused.
QString pdfName(const QString& name)
{
    const QString pfad = imHeimordner(name.trimmed());
    if (name.trimmed().isEmpty() || !pfad.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        throw RtError(75, pfad,
                      QStringLiteral("Der Name einer PDF-Datei muss auf ».pdf« enden, damit keine "
                                     "Adressdatei, Sicherungskopie, Einstellungs-, Protokoll- oder Maskendatei "
                                     "zum PDF wird"));
    return pfad;
}
} // namespace

QtDrucker::PdfZiel QtDrucker::pdfZielPruefen(const QString& name)
{
    PdfZiel ziel;
    ziel.pfad = pdfName(name);
    ziel.vorhanden = schreibzielPruefen(ziel.pfad, &ziel.kennung);
    return ziel;
}

void QtDrucker::setPdfDatei(const QString& pfad, std::optional<DateiKennung> ersetzen)
{
    m_pdfNummer = 0;
    m_pdfErsetzen.reset();
    if (pfad.isEmpty()) {
        m_pdf.clear();
        return;
    }
    m_pdf = pdfName(pfad);
    m_pdfErsetzen = ersetzen;
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(m_pdf);
}

QSizeF QtDrucker::bereichCm() const
{
    const QRectF r = m_printer->pageLayout().paintRect(QPageLayout::Millimeter);
    return QSizeF(r.width() / 10.0, r.height() / 10.0);
}

QSizeF QtDrucker::randCm() const
{
    const QRectF r = m_printer->pageLayout().paintRect(QPageLayout::Millimeter);
    return QSizeF(r.left() / 10.0, r.top() / 10.0);
}

double QtDrucker::punkteJeCm() const
{
    return m_mass->resolution() / 2.54;
}

double QtDrucker::breiteCm(const QFont& schrift, const QString& zeile)
{
    return QFontMetricsF(schrift, m_mass.get()).horizontalAdvance(zeile) / punkteJeCm();
}

double QtDrucker::zeilenHoeheCm(const QFont& schrift)
{
    return QFontMetricsF(schrift, m_mass.get()).lineSpacing() / punkteJeCm();
}

void QtDrucker::ausrichtungGeaendert()
{
    // While a page is being painted this applies from the next page on.
    const auto a = orientation() == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    m_printer->setPageOrientation(a);
    if (m_dokument)
        m_dokument->setPageOrientation(a);
}

void QtDrucker::beginnen()
{
    bereitPruefen();
    dokumentVerwerfen();
    m_puffer.open(QIODevice::WriteOnly);
    m_dokument = std::make_unique<QPdfWriter>(&m_puffer);
    m_dokument->setResolution(m_mass->resolution());
    m_dokument->setPageLayout(m_printer->pageLayout());
    m_dokument->setCreator(QCoreApplication::applicationName());
    m_dokument->setTitle(QCoreApplication::applicationName());
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_dokument.get())) {
        dokumentVerwerfen();
        throw RtError(482, QStringLiteral("Printer"));
    }
}

QPainter& QtDrucker::maler()
{
    if (!m_painter || !m_painter->isActive())
        throw RtError(482, QStringLiteral("Printer"));
    return *m_painter;
}

void QtDrucker::zeichneText(double x, double y, const QString& zeile, const QFont& schrift, int farbe)
{
    QPainter& p = maler();
    p.setFont(QFont(schrift, m_dokument.get()));
    p.setPen(druckFarbe(farbe));
    const QFontMetricsF fm(schrift, m_dokument.get());
    const double k = punkteJeCm();
    p.drawText(QPointF(x * k, y * k + fm.ascent()), zeile);
}

void QtDrucker::zeichneLinie(double x1, double y1, double x2, double y2, bool rahmen, int farbe)
{
    QPainter& p = maler();
    const double k = punkteJeCm();
    p.setPen(QPen(druckFarbe(farbe), 0));
    p.setBrush(Qt::NoBrush);
    if (rahmen)
        p.drawRect(QRectF(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k)).normalized());
    else
        p.drawLine(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k));
}

void QtDrucker::seiteWechseln()
{
    maler();
    if (!m_dokument->newPage())
        throw RtError(482, QStringLiteral("Printer.NewPage"));
}

void QtDrucker::dokumentVerwerfen()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_dokument.reset();
    m_puffer.close();
    m_puffer.setData(QByteArray());
}

void QtDrucker::beenden()
{
    // The painter's end completes the document in the buffer.
    const bool gut = m_painter && m_painter->isActive() && m_painter->end();
    m_fertig = gut ? m_puffer.data() : QByteArray();
    dokumentVerwerfen();
    if (m_fertig.isEmpty())
        throw RtError(482, QStringLiteral("Printer.EndDoc"));
}

void QtDrucker::uebergeben()
{
    // Only a document that the printer or the file took leaves: a hand-over
    // that fails keeps it for the next try.
    if (m_fertig.isEmpty())
        return;
    if (!eingerichtet()) {
        m_fertig.clear();
        bereitPruefen();
    }
    if (istPdf())
        pdfUebergeben();
    else
        auftragSenden();
    m_fertig.clear();
}

void QtDrucker::auftragSenden()
{
    // What the setup chose for the queue goes with the job, as Qt's own
    // print engine passes it.
    std::vector<std::pair<QByteArray, QByteArray>> optionen;
    const QByteArray papier = m_printer->pageLayout().pageSize().key().toUtf8();
    if (!papier.isEmpty())
        optionen.emplace_back("media", papier);
    switch (m_printer->duplex()) {
    case QPrinter::DuplexNone: optionen.emplace_back("sides", "one-sided"); break;
    case QPrinter::DuplexAuto:
    case QPrinter::DuplexLongSide:
        optionen.emplace_back("sides", orientation() == vbPRORLandscape && m_printer->duplex() == QPrinter::DuplexAuto
                                           ? "two-sided-short-edge"
                                           : "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide: optionen.emplace_back("sides", "two-sided-short-edge"); break;
    }
    // The queue's own options chosen in the setup's properties (pairs of
    // name and value).
    constexpr auto kCupsOptionen = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    const QStringList eigene = m_printer->printEngine()->property(kCupsOptionen).toStringList();
    for (qsizetype i = 0; i + 1 < eigene.size(); i += 2)
        optionen.emplace_back(eigene[i].toUtf8(), eigene[i + 1].toUtf8());
    m_auftrag = dokumentSenden(m_printer->printerName(), m_fertig, QCoreApplication::applicationName(), optionen);
}

void QtDrucker::pdfUebergeben()
{
    // A PDF takes its number only once it is written, so a job that failed
    // leaves no gap.
    const QString stamm = m_pdf.left(m_pdf.size() - 4);
    const auto nummerName = [&](int nummer) {
        return nummer <= 1 ? m_pdf : stamm + QLatin1Char('-') + QString::number(nummer) + QStringLiteral(".pdf");
    };
    // What is printed comes from the address file.
    const BuchDaten daten;
    if (m_pdfNummer == 0 && m_pdfErsetzen) {
        // The one file a PDF may replace: the chosen one, as the user
        // confirmed in the setup, while it is still that file. Anything put
        // at the name since stays, and the job makes a new file.
        if (dateiErsetzen(m_pdf, m_fertig, *m_pdfErsetzen)) {
            m_letzteDatei = m_pdf;
            m_pdfNummer = 1;
            return;
        }
        m_pdfErsetzen.reset();
    }
    // Every other job makes a new file: the chosen name while nothing is
    // there, then the next number that is free.
    int zuletzt = m_pdfNummer;
    const int erste = m_pdfNummer + 1;
    m_letzteDatei = neueDateiSchreiben(
        [&](int n) {
            zuletzt = std::max(zuletzt, erste + n - 1);
            return nummerName(erste + n - 1);
        },
        m_fertig);
    m_pdfNummer = zuletzt;
}

void QtDrucker::uebergabeVerwerfen()
{
    m_fertig.clear();
}

void QtDrucker::abbrechen()
{
    // An aborted job leaves nothing behind: nothing was handed over.
    dokumentVerwerfen();
    m_fertig.clear();
}

// ---------------------------------------------------------------------------

std::vector<AufzeichnenderDrucker::Text> AufzeichnenderDrucker::sichtbar() const
{
    std::vector<Text> out;
    for (const Text& t : texte)
        if (!(t.text == QLatin1String(" ") && t.schrift.pointSizeF() == 1))
            out.push_back(t);
    return out;
}

void AufzeichnenderDrucker::beginnen()
{
    ++seiten;
    ausrichtungen.push_back(orientation());
}

void AufzeichnenderDrucker::zeichneText(double x, double y, const QString& zeile, const QFont& schrift,
                                         int farbe)
{
    if (stoerung)
        stoerung(QStringLiteral("Text"));
    texte.push_back({zeile, x, y, schrift, farbe, seiten});
}

void AufzeichnenderDrucker::zeichneLinie(double x1, double y1, double x2, double y2, bool rahmen, int farbe)
{
    if (stoerung)
        stoerung(QStringLiteral("Linie"));
    linien.push_back({x1, y1, x2, y2, rahmen, farbe, seiten});
}

void AufzeichnenderDrucker::seiteWechseln()
{
    if (stoerung)
        stoerung(QStringLiteral("Seite"));
    ++seiten;
    ausrichtungen.push_back(orientation());
}

void AufzeichnenderDrucker::uebergeben()
{
    if (stoerung)
        stoerung(QStringLiteral("Ende"));
    ++beendeteJobs;
}

void AufzeichnenderDrucker::abbrechen()
{
    ++abgebrochen;
}

// ---------------------------------------------------------------------------

namespace {
Drucker* g_drucker = nullptr;
}

Drucker& drucker()
{
    if (g_drucker)
        return *g_drucker;
    static QtDrucker qt;
    return qt;
}

void setDrucker(Drucker* d)
{
    g_drucker = d;
}

} // namespace plat
