#pragma once
// The address-file dialog as its callers see it. The dialog itself is a
// window of the program shell, which lies above the address book; so the
// address book (and the printing windows above it) reach it through this
// channel, which the program installs at start.
#include <QString>

struct FileKanal {
    QString Bezeichnung;        // in: the proposed name; out: the full path, "" = cancelled
    QString Kürzel;             // in: the extension, with or without its ".": "Dat", "Msk"
    bool Laden = false;         // in: load mode ("Datei laden")
    bool Speichern = false;     // in: save mode ("Datei speichern unter")
    QString Ordner;             // in: the folder listed
    QString Offen;              // in: the open address file, never deleted, renamed or replaced here
};

class DateiDialog {
public:
    virtual ~DateiDialog() = default;
    // Shows the dialog modally and leaves the result in kanal.Bezeichnung.
    virtual void zeigen(FileKanal& kanal) = 0;
};

void setDateiDialog(DateiDialog* dialog);
DateiDialog* dateiDialog();

// The chosen file's full path in the program folder, "" when cancelled (or
// when no dialog is installed). offen: the open address file.
QString DateiWaehlen(bool speichern, const QString& vorschlag, const QString& kuerzel, const QString& offen);
