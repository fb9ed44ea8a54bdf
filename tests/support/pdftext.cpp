#include "support/pdftext.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocumentFragment>

namespace testing_rz {

bool pdfWerkzeugDa()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

std::vector<PdfWort> pdfWoerter(const QString& pdf)
{
    std::vector<PdfWort> out;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return out;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression marke(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    int seite = 0;
    for (auto it = marke.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++seite;
            continue;
        }
        out.push_back({QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(), m.captured(1).toDouble(),
                       m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(), seite});
    }
    return out;
}

} // namespace testing_rz
