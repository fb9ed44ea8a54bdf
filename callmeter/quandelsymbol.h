#pragma once
// The meter's pictures, drawn here: its icon and the toolbar's images.
#include <QIcon>
#include <QString>

class QStyle;

// A telephone receiver over a coin.
QIcon QuandelSymbol();
// The toolbar images by key: "Ende", "Suchen", "Geld", "Uhr".
QIcon QuandelBild(const QString& schluessel, QStyle* stil);
