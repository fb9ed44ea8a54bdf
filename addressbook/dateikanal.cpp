/*
 * Keeps the installed file dialog in a file-local pointer; DateiWaehlen fills a FileKanal from its
 * arguments, shows it and returns what the dialog left in Bezeichnung.
 */
#include "addressbook/dateikanal.h"

#include "common/dateihilfen.h"

namespace {
DateiDialog* g_dialog = nullptr;
}

void setDateiDialog(DateiDialog* dialog)
{
    g_dialog = dialog;
}

DateiDialog* dateiDialog()
{
    return g_dialog;
}

QString DateiWaehlen(bool speichern, const QString& vorschlag, const QString& kuerzel, const QString& offen)
{
    // No dialog installed gives the same empty answer as a cancel.
    if (!g_dialog)
        return QString();
    FileKanal kanal;
    kanal.Bezeichnung = vorschlag;
    kanal.Kürzel = kuerzel;
    kanal.Laden = !speichern;
    kanal.Speichern = speichern;
    kanal.Ordner = AppPfad();
    kanal.Offen = offen;
    g_dialog->zeigen(kanal);
    return kanal.Bezeichnung;
}
