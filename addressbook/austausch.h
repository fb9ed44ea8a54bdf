#pragma once
// The exchange files through which other programs take the current card: a
// plain text file of 24 lines and an INI file with the fields by number and
// by caption. Their names are set by editing the settings file.
#include "addressbook/adresse.h"

#include <QString>
#include <optional>

// A field as both exchange files hold it: blanks cut at both ends, every
// line break (CR LF, and a lone CR or LF) as "~", and the phone fields 7, 8,
// 12 and 13 in their formatted form when telefonFormat is set.
QString AustauschWert(int feld, const QString& text, bool telefonFormat);

// Writes the fields to the files named by Adr_Speichern_In and
// Adr_IniSpeichern_In (either left out when its name is empty) and writes
// the phone switch Adr_TeleFormat3&2 back. The INI file takes bemerkung in
// place of field 11 when there is one (a selection of the remarks).
// Failing steps are skipped; nothing is shown.
void AustauschDateienSchreiben(const AdressFelder& felder, const std::optional<QString>& bemerkung = std::nullopt);
