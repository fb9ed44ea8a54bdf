#pragma once
// The program family's web site and the launcher of its other programs.
// The programs find each other through the shared settings file: each one
// records its folder under "Dir" in its own section when it ends.
#include <QString>
#include <array>
#include <functional>

class QAction;

// The web site's base address (no trailing "/"): shared section "Allgemein",
// key "WebAdresse", with the family's address as default.
QString FamilienWebAdresse();

// The page's full address for a page key (letter case ignored); an unknown
// key gives the home page.
QString InternetSeitenAdresse(const QString& seite);

// Opens a page of the web site in the browser, after a notice that comes at
// most once in 60 days. Failing steps are skipped.
void InternetSeiteAufrufen(const QString& seite);

// The family's programs, in the order of the launcher's menu items.
constexpr int FamilienProgramme = 4;
// Settings section of program n and its program file (key "Programm" in that
// section, with the family's file name as default).
QString FamilienAbschnitt(int n);
QString FamilienProgrammDatei(int n);

// The full path of program n's file, or "" when its settings name no folder,
// a folder on drive A:, or the file is not in that folder.
QString FamilienProgrammPfad(int n);

// Starts program n in its own folder; the current folder is the one from
// before afterwards. Failures go to the common error report.
void FamilienProgrammStarten(int n);

// Looks for the family's programs and hides the item of the running program
// (a hidden item stays hidden); the status text shows the search meanwhile.
// Gives which programs were found: the caller's rule of enabled commands
// turns their items on or off.
std::array<bool, FamilienProgramme> FamilienMenueAktualisieren(const std::array<QAction*, FamilienProgramme>& mnuPrg,
                                const std::function<void(const QString&)>& statusSetzen);
