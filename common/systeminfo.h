#pragma once
// The machine and its system in numbers and German texts.
#include <QString>
#include <cstdint>

// The number of colours the display shows at once: 2 to the power of its
// bits per pixel (1 without a display). A depth of 31 bits or more gives the
// largest 32-bit number.
std::int32_t FarbAnzahl();
std::int32_t FarbAnzahlAusBits(int bitsProPixel);

// Weekday ("wt", "wt2"; 1 is Sunday) and month names ("mo", "mo3").
QString TagMonatName(int nr, const QString& format);

// Physical memory in bytes: the total when art is not 0, the free memory
// when it is 0. Amounts beyond the 32-bit range give the largest 32-bit
// number.
std::int32_t ArbeitsspeicherLesen(int art);

// The processor's type as a text ("Pentium (586)"); "" for an unknown type.
QString ProzessorTyp();
QString ProzessorText(int typNummer);

// The operating system, the text behind its version and the version
// ("Linux 18-amd64 6.01.0000"); "" when the system does not tell.
QString WindowsVersion();

// A short text for a size in bytes: "500 ", "1,5 k", "1,0 M".
QString BytesKurz(double zahl);
