#pragma once
// The words of a PDF with their boxes in points, read by pdftotext
// (poppler-utils), so that tests can check what a printer wrote where, and
// the fonts it used (pdffonts).
#include "platform/printer.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace testing_rz {

struct PdfWort {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points from the page's top-left corner
    int seite = 0;                                 // from 1
};

// Empty when the tool is missing or the file is no PDF.
std::vector<PdfWort> pdfWoerter(const QString& pdf);
// The names of the fonts the PDF uses, as pdffonts lists them, without the
// subset's tag ("LiberationMono-Bold", not "ABCDEF+LiberationMono-Bold").
QStringList pdfSchriften(const QString& pdf);
bool pdfWerkzeugDa();
// The size of each page in points (width, height): a landscape page is wider
// than high.
std::vector<QSizeF> pdfSeiten(const QString& pdf);
// The words' texts, in the file's order.
QStringList pdfTexte(const std::vector<PdfWort>& woerter);

inline double cmInPunkte(double cm) { return cm / 2.54 * 72.0; }

// The program's printer writing PDF files, as "Print to file" does: A4
// without paper margins, each job a file (the name, then "-2", "-3" ...).
// While it lives it is the program's printer; then the one before is back.
class PdfDruck {
public:
    PdfDruck(const QString& pdf, plat::Drucker& danach);
    ~PdfDruck();
    PdfDruck(const PdfDruck&) = delete;
    PdfDruck& operator=(const PdfDruck&) = delete;

    plat::QtDrucker qt;

private:
    plat::Drucker& m_danach;
};

} // namespace testing_rz
