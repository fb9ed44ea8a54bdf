#include "addressbook/adressbuch.h"

#include "addressbook/adressliste.h"
#include "common/fehler.h"
#include "platform/dateien/dateien.h"
#include "platform/nebeneinander.h"

#include <QScopedValueRollback>

#include <utility>

Adressbuch::Adressbuch(QObject* parent) : QObject(parent), m_adressen(new AdressListe(this))
{
    m_adressen->setObjectName(QStringLiteral("Adressen"));
    connect(m_adressen, &QAbstractItemModel::rowsInserted, this, &Adressbuch::kartenGeaendert);
    connect(m_adressen, &QAbstractItemModel::rowsRemoved, this, &Adressbuch::kartenGeaendert);
    connect(m_adressen, &QAbstractItemModel::dataChanged, this, &Adressbuch::kartenGeaendert);
    // A reset is a load or a new order (a sort).
    connect(m_adressen, &QAbstractItemModel::modelReset, this, &Adressbuch::kartenGeaendert);
    connect(m_adressen, &QAbstractItemModel::layoutChanged, this, &Adressbuch::kartenGeaendert);
}

void Adressbuch::kartenGeaendert()
{
    if (!m_laedt)
        alsUngesichertMarkieren();
}

void Adressbuch::ungesichertSetzen(bool wert)
{
    if (m_ungesichert == wert)
        return;
    m_ungesichert = wert;
    emit ungesichertGeaendert(wert);
}

void Adressbuch::DateiBeschreiben(const QString& beschreibung)
{
    m_beschreibung = beschreibung;
    alsUngesichertMarkieren();
}

Adressbuch::Gelesen Adressbuch::dateiLesen(Z::FehlerMelder& melder)
{
    {
        QScopedValueRollback<bool> laedt(m_laedt, true);
        const bool hatteKarten = m_adressen->anzahl() > 0;
        m_adressen->leeren();
        // The cards of the start were made by the read-ahead on another
        // thread, whose allocator keeps what is freed there for itself: it
        // goes back to the system before the new cards are made.
        if (hatteKarten)
            plat::speicherZurueckgeben();
    }
    alsGesichertMarkieren();
    m_rest = Rest::Nichts;
    m_uebrig.clear();
    m_uebrigAb = 0;
    m_beschreibung.clear();

    Gelesen g;
    // The work done ahead at start-up counts only when the file still holds
    // exactly the bytes it split.
    std::optional<Adressdatei::Vorarbeit> vorarbeit = Adressdatei::vorarbeitNehmen(m_pfad);
    g.daten = Adressdatei::laden(m_pfad, melder, &g.ganz, vorarbeit ? &vorarbeit->gelesen : nullptr);
    if (vorarbeit && g.ganz && g.daten.constData() == vorarbeit->gelesen.constData())
        g.vorarbeit = std::move(vorarbeit);
    m_stand = !g.ganz ? Adressdatei::Stand{} : g.vorarbeit ? g.vorarbeit->stand : Adressdatei::Stand::von(g.daten);
    // A file that was not read whole must not be replaced by what was read.
    if (!g.ganz)
        m_rest = Rest::Behalten;
    g.unlesbar = !g.ganz && plat::existiert(m_pfad);
    if (g.unlesbar)
        m_beschreibung = Adressdatei::StandardBeschreibung;
    return g;
}

Adressbuch::Eingelesen Adressbuch::einlesen(Gelesen gelesen, const Adressdatei::Beobachter& beobachter,
                                            bool utf8OhneMarke)
{
    Eingelesen e;
    Adressdatei::Inhalt inhalt;
    // The bytes that dateiLesen gave from the work done ahead are split
    // already (converted only where they carry the byte order mark).
    if (gelesen.vorarbeit && !utf8OhneMarke) {
        e.umwandlung = std::move(gelesen.vorarbeit->umwandlung);
        inhalt = std::move(gelesen.vorarbeit->inhalt);
        Adressdatei::beobachten(inhalt, beobachter);
    } else {
        e.umwandlung = Adressdatei::utf8Umwandeln(gelesen.daten, utf8OhneMarke);
        inhalt = Adressdatei::zerlegen(std::move(gelesen.daten), Adressdatei::Kapazitaet, beobachter);
    }
    m_beschreibung = inhalt.beschreibung;
    {
        QScopedValueRollback<bool> laedt(m_laedt, true);
        m_adressen->setzeZeilen(std::move(inhalt.zeilen));
    }
    if (inhalt.voll) {
        // The cards that did not fit stay in the file: a save writes them
        // back unchanged after the list's cards.
        m_uebrig = std::move(inhalt.uebrig);
        m_uebrigAb = 0;
        // The cards before the rest are in the list now.
        plat::speicherDavorZurueckgeben(m_uebrig, 0);
        e.voll = true;
        e.uebrigAnzahl = inhalt.uebrigAnzahl;
    }
    // The list no longer holds what the file does: the next save writes it
    // as an address file is written.
    if (e.umwandlung.utf8)
        alsUngesichertMarkieren();
    return e;
}

bool Adressbuch::hinzufuegen(const QString& pfad, Z::FehlerMelder& melder, Hinzugefuegt& ergebnis,
                             const std::function<bool(const QByteArray&)>& frageUtf8)
{
    QByteArray daten;
    if (!melder.schritt([&] { daten = plat::dateiLesen(pfad); }))
        return false;
    const bool ohneMarke = frageUtf8 && frageUtf8(daten);
    ergebnis.umwandlung = Adressdatei::utf8Umwandeln(daten, ohneMarke);
    // The description line of the added file is no card; a file without one
    // begins with a card, which is added like the others.
    Adressdatei::Inhalt inhalt = Adressdatei::zerlegen(std::move(daten), Adressdatei::Kapazitaet - m_adressen->anzahl());
    m_adressen->anhaengen(inhalt.zeilen);
    ergebnis.voll = inhalt.voll;
    alsUngesichertMarkieren();
    return true;
}

bool Adressbuch::fremdGeaendert() const
{
    return Adressdatei::fremdGeaendert(m_pfad, m_stand, &m_gesehen);
}

bool Adressbuch::speichern(const QString& ziel, Z::FehlerMelder& melder)
{
    if (m_schreibgeschuetzt)
        return false;
    alsGesichertMarkieren();
    const bool daneben = ziel != m_pfad;
    // A file beside the open one is new: it has no backup to keep.
    const Adressdatei::Sicherung sicherung = m_rest == Rest::Nichts || daneben ? Adressdatei::Sicherung::Normal
                                             : m_rest == Rest::Behalten ? Adressdatei::Sicherung::Behalten
                                             : Adressdatei::Sicherung::Keine;
    QByteArray inhalt = inhaltBauen();
    // The backup is the open file as this run knows it, or as the user saw
    // it changed before choosing to write over it; never what another user
    // put at its name since.
    if (!Adressdatei::schreiben(ziel, inhalt, sicherung, melder,
                                daneben ? std::function<bool(QByteArrayView)>()
                                        : Adressdatei::pruefungFuer(m_stand, m_gesehen))) {
        // Only a complete write counts as saved; the backup stays.
        alsUngesichertMarkieren();
        restBehalten(inhalt);
        return false;
    }
    gespeichert(ziel, inhalt);
    restBehalten(inhalt);
    return true;
}

QString Adressbuch::speichernDaneben(Z::FehlerMelder& melder)
{
    if (m_schreibgeschuetzt)
        return QString();
    alsGesichertMarkieren();
    QByteArray inhalt = inhaltBauen();
    const QString ziel = Adressdatei::danebenSchreiben(m_pfad, inhalt, melder);
    if (ziel.isEmpty()) {
        alsUngesichertMarkieren();
        restBehalten(inhalt);
        return ziel;
    }
    gespeichert(ziel, inhalt);
    restBehalten(inhalt);
    return ziel;
}

QByteArray Adressbuch::inhaltBauen()
{
    QByteArray inhalt = Adressdatei::bytes(m_beschreibung, m_adressen->zeilen(), uebrig());
    // The rest lies at the end of the new bytes as well: the old copy goes
    // before the save reads or writes anything.
    if (!m_uebrig.isEmpty()) {
        m_uebrigAb = inhalt.size() - uebrig().size();
        m_uebrig = inhalt;
    }
    return inhalt;
}

void Adressbuch::restBehalten(QByteArray& inhalt)
{
    inhalt = QByteArray();
    plat::speicherDavorZurueckgeben(m_uebrig, m_uebrigAb);
}

void Adressbuch::AdressDateiPfadSetzen(const QString& pfad)
{
    m_pfad = pfad;
    plat::setBuchDatei(pfad);
}

void Adressbuch::gespeichert(const QString& ziel, const QByteArray& inhalt)
{
    m_stand = Adressdatei::Stand::von(inhalt);
    if (ziel != m_pfad) {
        // From now on this run works on its own file; the other one stays
        // as the other run saved it.
        AdressDateiPfadSetzen(ziel);
        m_rest = Rest::Nichts;
    } else if (m_rest == Rest::Behalten) {
        m_rest = Rest::ImBackup;
    }
}
