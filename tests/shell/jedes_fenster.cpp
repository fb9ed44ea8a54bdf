#include "jedes_fenster.h"

#include "addressbook/dateikanal.h"
#include "addressbook/eingabedialoge.h"
#include "addressbook/fensterkanal.h"
#include "addressbook/hauptfenster.h"
#include "shell/eingabedialoge_einsetzen.h"
#include "shell/fenster.h"
#include "shell/file.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <iterator>
#include <utility>

namespace testing_rz {

namespace {

// The channel's members: those that show a window of the program, and those
// that start an outside program and show none of ours (the directory
// searches, the post code search).
constexpr std::pair<FensterWahl, bool> kKanal[] = {
    {&ProgrammFenster::Setup, true},
    {&ProgrammFenster::Tips, true},
    {&ProgrammFenster::Info, true},
    {&ProgrammFenster::MaskenEdit, true},
    {&ProgrammFenster::Umschlag, true},
    {&ProgrammFenster::Listendruck, true},
    {&ProgrammFenster::Personenbogen, true},
    {&ProgrammFenster::mnuPrnÜberweisung, true},
    {&ProgrammFenster::PulZAdresse, true},
    {&ProgrammFenster::AdrImport, true},
    {&ProgrammFenster::mnuImpZA, true},
    {&ProgrammFenster::mnuAdrImpDINFO3, false},
    {&ProgrammFenster::mnuAdrImpDINFO97, false},
    {&ProgrammFenster::mnuPlzSuche, false},
    {&ProgrammFenster::PulTeleWählen, true},
    {&ProgrammFenster::expWord, true},
    {&ProgrammFenster::expEMAIL, true},
    {&ProgrammFenster::mnuQuandel, true},
};
// A window added to the channel is added here too, or this fails to compile.
static_assert(sizeof(ProgrammFenster) == std::size(kKanal) * sizeof(FensterOeffner),
              "a window of the channel is missing from the list");

// Runs oeffnen, which shows a window modally; once it is the active modal
// window, darin runs on it and the window is closed. Returns its title,
// empty when none opened.
QString modal(const std::function<void()>& oeffnen, const std::function<void(QWidget&)>& darin)
{
    QString titel;
    QTimer warten;
    warten.setInterval(10);
    QObject::connect(&warten, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || qobject_cast<QMessageBox*>(w))
            return;
        warten.stop();
        titel = w->windowTitle();
        darin(*w);
        w->close();
    });
    warten.start();
    oeffnen();
    warten.stop();
    return titel;
}

} // namespace

QStringList jedesFenster(Main& main, const std::function<void(QWidget&)>& darin)
{
    ProgrammFensterAnmelden();
    EingabeDialogeAnmelden();
    FileKanalAnmelden();

    QStringList erreicht{main.windowTitle()};
    darin(main);

    // The input help's dialogs and the file choice, as the main window opens
    // them.
    const std::pair<const char*, std::function<void()>> eigene[] = {
        {"zoom editor", [&] { main.bezZoom11_Click(); }},
        {"duplicate question",
         [] {
             doppeltKanal().Text = QStringLiteral("Müller\r\nAnna");
             MsgDoppeltZeigen();
         }},
        {"selection list",
         [] {
             auswahlKanal().Clear();
             auswahlKanal().AddItem(QStringLiteral("Berlin"));
             AuswahlZeigen();
         }},
        {"file choice", [] { DateiWaehlen(false, QString(), QStringLiteral("Dat"), QString()); }},
    };
    for (const auto& [name, oeffnen] : eigene) {
        const QString titel = modal(oeffnen, darin);
        EXPECT_FALSE(titel.isEmpty()) << "the " << name << " did not open";
        erreicht << titel;
    }
    int nummer = 0;
    for (const auto& [wahl, fenster] : kKanal) {
        ++nummer;
        if (!fenster)
            continue;
        const QString titel = modal([&, wahl = wahl] { fensterZeigen(wahl, main); }, darin);
        EXPECT_FALSE(titel.isEmpty()) << "the window channel's member " << nummer << " opened no window";
        erreicht << titel;
    }

    programmFenster() = {};
    setAuswahlDialog(nullptr);
    setZoomDialog(nullptr);
    setDoppeltDialog(nullptr);
    setDateiDialog(nullptr);
    return erreicht;
}

} // namespace testing_rz
