/*
 * Runs the poppler tools pdftotext and pdffonts as child processes and parses their output:
 * pdfWoerter and pdfSeiten each run pdftotext -bbox once per call and read its XHTML with a
 * regular expression, and pdfSchriften reads the table that pdffonts prints. PdfDruck installs a
 * Qt printer writing PDF files as the program's printer for as long as it lives. Any failing run
 * of a tool gives an empty result rather than an error.
 */
#include "support/pdftext.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocumentFragment>

namespace testing_rz {

bool pdfWerkzeugDa()
{
    // Only pdftotext is looked up here.
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

namespace {

// pdftotext's word boxes as XHTML; empty when the tool fails.
QString bboxText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A tool that cannot start, takes longer than 30 s or ends with a non-zero code gives an empty
    // string, so every reader below gives an empty result.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

std::vector<PdfWort> pdfWoerter(const QString& pdf)
{
    std::vector<PdfWort> out;
    const QString html = bboxText(pdf);
    // One expression matches either a page's opening tag or a whole word element, so page starts
    // and words come out in the file's order.
    static const QRegularExpression marke(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    // Starts at 0 and is raised at each page tag, so the words of the first page carry 1.
    int seite = 0;
    for (auto it = marke.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++seite;
            continue;
        }
        // The word's text is decoded from HTML, so an entity such as "&amp;" comes back as "&".
        out.push_back({QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(), m.captured(1).toDouble(),
                       m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(), seite});
    }
    return out;
}

std::vector<QSizeF> pdfSeiten(const QString& pdf)
{
    std::vector<QSizeF> out;
    static const QRegularExpression seite(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    // Runs pdftotext again rather than sharing the run of pdfWoerter.
    for (auto it = seite.globalMatch(bboxText(pdf)); it.hasNext();) {
        const auto m = it.next();
        out.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return out;
}

QStringList pdfTexte(const std::vector<PdfWort>& woerter)
{
    QStringList t;
    for (const PdfWort& w : woerter)
        t << w.text;
    return t;
}

PdfDruck::PdfDruck(const QString& pdf, plat::Drucker& danach)
    : m_danach(danach)
{
    // The page size and the zero margins are set before the output file is named.
    qt.qprinter().setPageSize(QPageSize(QPageSize::A4));
    qt.qprinter().setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    qt.setPdfDatei(pdf);
    // From here on the program prints through this object until the destructor puts the previous
    // printer back.
    plat::setDrucker(&qt);
}

PdfDruck::~PdfDruck()
{
    plat::setDrucker(&m_danach);
}

QStringList pdfSchriften(const QString& pdf)
{
    QStringList namen;
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return namen;
    // Two lines of heading, then one font a line, its name first.
    const QStringList zeilen = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two lines are the heading, so the fonts start at the third line.
    for (const QString& zeile : zeilen.mid(2)) {
        QString name = zeile.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        // A subset tag is six letters and a "+", so only a "+" at index 6 is cut:
        // "ABCDEF+LiberationMono-Bold" has it at 6 and becomes "LiberationMono-Bold"; a name with
        // a "+" elsewhere is kept whole.
        if (const qsizetype plus = name.indexOf(QLatin1Char('+')); plus == 6)
            name = name.mid(plus + 1);
        namen << name;
    }
    return namen;
}

} // namespace testing_rz
