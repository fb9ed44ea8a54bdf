#pragma once
// The printer object: one per program run, shared by every window that
// prints. It keeps the old printer's state between jobs (device, orientation,
// scale, position, font, colour) and draws through a back end: Qt's QPrinter
// (a CUPS printer or a PDF file) or, in tests, a recording printer.
//
// Positions are in the scale's units. The scale's origin (scaleLeft,
// scaleTop) is the coordinate of the printable area's top-left corner, so an
// origin of minus the margins puts (0, 0) the margins inside the area.
#include <QFont>
#include <QSizeF>
#include "platform/dateien/dateien.h"

#include <QBuffer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPdfWriter;
class QPrinter;
class QPainter;

namespace plat {

enum DruckAusrichtung : int { vbPRORPortrait = 1, vbPRORLandscape = 2 };
enum DruckMassstab : int { vbTwips = 1, vbPoints = 2, vbInches = 5, vbMillimeters = 6, vbCentimeters = 7 };

class Drucker {
public:
    Drucker();
    virtual ~Drucker();
    Drucker(const Drucker&) = delete;
    Drucker& operator=(const Drucker&) = delete;

    // The name of the current printer.
    virtual QString deviceName() const = 0;
    // The name the windows' printer label shows ("" for none).
    virtual QString bezeichnung() const { return deviceName(); }
    // Throws the printer error when no job can go anywhere (no printer and
    // no PDF file chosen), before anything is drawn or logged.
    virtual void bereitPruefen() const {}
    // Chooses the device (the printer setup's result); a name ending in
    // ".pdf" is a PDF file where the back end can write one.
    virtual void setDeviceName(const QString& name) = 0;

    // 1 portrait, 2 landscape; takes effect from the next page begun.
    int orientation() const { return m_ausrichtung; }
    void setOrientation(int ausrichtung);

    // Setting the unit puts the origin back to (0, 0) and keeps the print
    // position where it is on the paper. Unknown units fail with 380.
    int scaleMode() const { return m_massstab; }
    void setScaleMode(int massstab);
    double scaleLeft() const { return m_links; }
    double scaleTop() const { return m_oben; }
    void setScaleLeft(double x) { m_links = x; }
    void setScaleTop(double y) { m_oben = y; }
    // The printable area in scale units.
    double scaleWidth() const;
    double scaleHeight() const;

    // Where the top-left corner of the next text goes.
    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    QString fontName() const { return m_schrift.family(); }
    double fontSize() const { return m_schrift.pointSizeF(); }
    bool fontBold() const { return m_schrift.bold(); }
    bool fontItalic() const { return m_schrift.italic(); }
    bool fontUnderline() const { return m_schrift.underline(); }
    bool fontStrikethru() const { return m_schrift.strikeOut(); }
    void setFontName(const QString& name);
    void setFontSize(double punkte);
    void setFontBold(bool an) { m_schrift.setBold(an); }
    void setFontItalic(bool an) { m_schrift.setItalic(an); }
    void setFontUnderline(bool an) { m_schrift.setUnderline(an); }
    void setFontStrikethru(bool an) { m_schrift.setStrikeOut(an); }
    const QFont& font() const { return m_schrift; }

    // Text colour as an old colour number (0x00BBGGRR; 0 is black).
    int foreColor() const { return m_farbe; }
    void setForeColor(int farbe) { m_farbe = farbe; }

    // Size of a text in the current font, in scale units; every line break
    // in the text adds a line.
    double textWidth(const QString& text);
    double textHeight(const QString& text);

    // Prints at the current position. A line break inside the text, and the
    // line end after it, move to x = 0 of the scale one line lower; without
    // the line end the position stays behind the text.
    void print(const QString& text, bool zeilenende = true);
    // A line, or a box with the two points as opposite corners.
    void line(double x1, double y1, double x2, double y2, bool rahmen = false);
    void newPage();
    // Ends the page and hands the document to the printer. The document is
    // closed whatever fails: nothing is drawn into it any more. When only its
    // hand-over failed (a PDF name that cannot be written), the finished
    // document waits, and the next endDoc tries the hand-over again; the
    // next output begins a new document and drops it.
    void endDoc();
    // Throws the open document away, and one that waits for its hand-over.
    void killDoc();
    bool docOffen() const { return m_offen; }
    bool uebergabeOffen() const { return m_uebergabe; }

protected:
    // Back end, in centimetres from the printable area's top-left corner.
    virtual QSizeF bereichCm() const = 0;
    // Width of one line of text and the line height of the font.
    virtual double breiteCm(const QFont& schrift, const QString& zeile) = 0;
    virtual double zeilenHoeheCm(const QFont& schrift) = 0;
    // Opens the document on the first output.
    virtual void beginnen() = 0;
    virtual void zeichneText(double x, double y, const QString& zeile, const QFont& schrift, int farbe) = 0;
    virtual void zeichneLinie(double x1, double y1, double x2, double y2, bool rahmen, int farbe) = 0;
    virtual void seiteWechseln() = 0;
    // Ends the drawing: the document is complete, or lost when this throws.
    virtual void beenden() = 0;
    // Hands the complete document to its printer or file; may throw and
    // then runs again at the next endDoc.
    virtual void uebergeben() {}
    // Drops a complete document that was not handed over.
    virtual void uebergabeVerwerfen() {}
    virtual void abbrechen() = 0;
    virtual void ausrichtungGeaendert() {}

private:
    double cmJeEinheit() const;
    double xCm(double x) const { return (x - m_links) * cmJeEinheit(); }
    double yCm(double y) const { return (y - m_oben) * cmJeEinheit(); }
    void oeffnen();
    void anfangSetzen();

    int m_ausrichtung = vbPRORPortrait;
    int m_massstab = vbTwips;
    double m_links = 0;
    double m_oben = 0;
    double m_x = 0;
    double m_y = 0;
    QFont m_schrift;
    int m_farbe = 0;
    bool m_offen = false;
    bool m_uebergabe = false;
};

// The printer chosen through CUPS, or a PDF file. QPrinter holds the choice
// of the printer setup (queue, paper, orientation, duplex and the queue's
// options); every job is drawn into a PDF in memory (QPdfWriter, which
// asks no server), and the finished document is handed over by the program
// itself: to the CUPS queue through platform/druckserver (with a time
// limit, the server's answer read, so a refused job is the printer error),
// or to the PDF file through the file code.
// With a PDF file every job writes a file of its own: the first the chosen
// name, the next ones the name with "-2", "-3" ... before ".pdf". Only the
// chosen name may replace a file, and only when the user confirmed it; a
// numbered name is always a new file (a number that is taken is passed
// over and the file there stays). The file reaches its name through the
// file code, as every file made from the address file's data does (the
// link rule, the address file's privacy).
//
// On a machine without a printer queue Qt falls back to PDF output without
// a file name: that is no printer at all here. Its device name is empty,
// and a job fails at its start with the printer error, before anything is
// drawn, until a printer or a PDF file is chosen in the printer setup.
// A queue is asked before each job whether it is there and takes jobs.
class QtDrucker final : public Drucker {
public:
    QtDrucker();
    ~QtDrucker() override;

    QString deviceName() const override;
    // The device name, or "" where the server says that the queue is gone.
    QString bezeichnung() const override;
    void setDeviceName(const QString& name) override;
    // A PDF file as the device. A name without its folder is taken in the
    // home folder, where Qt's setup proposes its own; an empty one chooses
    // no printer. A name that does not end in ".pdf" is refused.
    // With ersetzen (the file the user confirmed to replace, as
    // pdfZielPruefen found it), the first job replaces that file, and only
    // while it is still the file at the name; otherwise nothing that is
    // there is replaced.
    void setPdfDatei(const QString& pfad, std::optional<DateiKennung> ersetzen = std::nullopt);
    // Where a PDF chosen under this name would go, looked at without opening
    // anything: the absolute name, and whether a file is there. Throws, with
    // the file code's own message, for what no PDF may be written to (a
    // FIFO, a device, a folder, another user's link, a write-protected
    // file), and for a name that does not end in ".pdf" (so no address
    // file, backup, settings file, log or mask can become a PDF).
    struct PdfZiel {
        QString pfad;
        bool vorhanden = false;
        // Which file is there.
        DateiKennung kennung;
    };
    static PdfZiel pdfZielPruefen(const QString& name);
    QString pdfDatei() const { return m_pdf; }
    // Whether a printer or a PDF file is chosen.
    bool eingerichtet() const;
    // Also asks the server whether the queue is there and takes jobs.
    void bereitPruefen() const override;
    // The file the last job wrote (PDF only).
    QString letzteDatei() const { return m_letzteDatei; }
    // The number the server gave the last job (a queue only).
    int letzterAuftrag() const { return m_auftrag; }
    // Where the printable area lies on the paper, in centimetres.
    QSizeF randCm() const;
    QPrinter& qprinter() { return *m_printer; }

protected:
    QSizeF bereichCm() const override;
    double breiteCm(const QFont& schrift, const QString& zeile) override;
    double zeilenHoeheCm(const QFont& schrift) override;
    void beginnen() override;
    void zeichneText(double x, double y, const QString& zeile, const QFont& schrift, int farbe) override;
    void zeichneLinie(double x1, double y1, double x2, double y2, bool rahmen, int farbe) override;
    void seiteWechseln() override;
    void beenden() override;
    void uebergeben() override;
    void uebergabeVerwerfen() override;
    void abbrechen() override;
    void ausrichtungGeaendert() override;

private:
    bool istPdf() const;
    double punkteJeCm() const;
    // The painter of the open document; the printer error when there is
    // none (a job that failed is never drawn on).
    QPainter& maler();
    void pdfUebergeben();
    void auftragSenden();
    void dokumentVerwerfen();
    std::unique_ptr<QPrinter> m_printer;
    // Measures text as the job's document does; never drawn on.
    std::unique_ptr<QPdfWriter> m_mass;
    QBuffer m_massPuffer;
    // The open job's document, drawn into m_puffer.
    std::unique_ptr<QPdfWriter> m_dokument;
    std::unique_ptr<QPainter> m_painter;
    QBuffer m_puffer;
    QString m_pdf;
    // The file at the name that the user confirmed the first job replaces.
    std::optional<DateiKennung> m_pdfErsetzen;
    // The number of the last PDF written since the file was chosen (the
    // chosen name is 1); 0 before the first.
    int m_pdfNummer = 0;
    QString m_letzteDatei;
    int m_auftrag = 0;
    // The finished document that waits for its hand-over.
    QByteArray m_fertig;
};

// For tests: keeps every text with its place in centimetres (from the
// printable area's top-left corner), font and colour, with fixed metrics.
class AufzeichnenderDrucker final : public Drucker {
public:
    struct Text {
        QString text;
        double x = 0;
        double y = 0;
        QFont schrift;
        int farbe = 0;
        int seite = 0; // counted over the printer's life, from 1
    };
    struct Linie {
        double x1, y1, x2, y2;
        bool rahmen;
        int farbe;
        int seite;
    };

    QString deviceName() const override { return geraet; }
    void setDeviceName(const QString& name) override { geraet = name; }

    QString geraet = QStringLiteral("Testdrucker");
    // Fixed metrics: every character is this wide, every line this high,
    // whatever the font; the printable area has this size.
    double zeichenBreite = 0.2;
    double zeilenHoehe = 0.5;
    QSizeF bereich{19.0, 27.7};
    // Called before every output with its name ("Text", "Linie", "Seite",
    // "Ende" at the hand-over); a test throws from it to make the printer
    // fail.
    std::function<void(const QString&)> stoerung;

    std::vector<Text> texte;
    std::vector<Linie> linien;
    int seiten = 0;          // pages begun
    int beendeteJobs = 0;    // documents handed over
    int abgebrochen = 0;     // documents thrown away
    std::vector<int> ausrichtungen; // orientation of each page begun

    // The texts printed, without the one-point blanks that open a job.
    std::vector<Text> sichtbar() const;

protected:
    QSizeF bereichCm() const override { return bereich; }
    double breiteCm(const QFont&, const QString& zeile) override { return zeile.size() * zeichenBreite; }
    double zeilenHoeheCm(const QFont&) override { return zeilenHoehe; }
    void beginnen() override;
    void zeichneText(double x, double y, const QString& zeile, const QFont& schrift, int farbe) override;
    void zeichneLinie(double x1, double y1, double x2, double y2, bool rahmen, int farbe) override;
    void seiteWechseln() override;
    void beenden() override {}
    void uebergeben() override;
    void abbrechen() override;
};

// The program-wide printer (the Qt one unless a test installed another).
Drucker& drucker();
// nullptr puts the Qt printer back.
void setDrucker(Drucker* d);

} // namespace plat
