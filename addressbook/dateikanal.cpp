#include "addressbook/dateikanal.h"

#include "common/dateien.h"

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

QString DateiWaehlen(bool speichern, const QString& vorschlag, const QString& kuerzel)
{
    if (!g_dialog)
        return QString();
    FileKanal kanal;
    kanal.Bezeichnung = vorschlag;
    kanal.Kürzel = kuerzel;
    kanal.Laden = !speichern;
    kanal.Speichern = speichern;
    kanal.Ordner = AppPfad();
    g_dialog->zeigen(kanal);
    return kanal.Bezeichnung;
}
