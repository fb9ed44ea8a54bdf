#pragma once
// The words of a PDF with their boxes in points, read by pdftotext
// (poppler-utils), so that tests can check what a printer wrote where.
#include <QString>
#include <vector>

namespace testing_rz {

struct PdfWort {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points from the page's top-left corner
    int seite = 0;                                 // from 1
};

// Empty when the tool is missing or the file is no PDF.
std::vector<PdfWort> pdfWoerter(const QString& pdf);
bool pdfWerkzeugDa();

inline double cmInPunkte(double cm) { return cm / 2.54 * 72.0; }

} // namespace testing_rz
