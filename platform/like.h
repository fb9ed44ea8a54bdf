#pragma once
// The old pattern match Like: "?" any one character, "*" any run of
// characters (none included), "#" one digit 0-9, "[list]" one character of
// the list and "[!list]" one not in it; a list holds single characters and
// ascending ranges (a-z), and "*", "?", "#" and "[" inside it stand for
// themselves. Every other character matches itself, with regard to case.
//
// A broken pattern never fails: a "[" without its "]" is a plain "[", and a
// list with a descending range is matched as its plain text. An empty list
// "[]" matches no character at all.
#include <QString>
#include <QStringView>
#include <vector>

namespace rt {

// A pattern read once, for matching many texts (a search over every card).
class LikeMuster {
public:
    explicit LikeMuster(const QString& muster = QString());
    bool passt(QStringView text) const;

private:
    enum class Art : unsigned char { Zeichen, Eines, Ziffer, Liste, Stern };
    struct Teil {
        Art art;
        char16_t zeichen = 0;
        bool nicht = false;
        int liste = 0; // index into m_bereiche of the first range
        int anzahl = 0;
    };
    struct Bereich {
        char16_t von, bis;
    };
    bool einzeln(const Teil& t, char16_t c) const;

    std::vector<Teil> m_teile;
    std::vector<Bereich> m_bereiche;
    // "*text*" and "text" without pattern characters: a plain text search.
    enum class Einfach : unsigned char { Nein, Enthaelt, Gleich } m_einfach = Einfach::Nein;
    // The plain text, or else the longest run of plain characters that
    // every match holds.
    QString m_text;
};

bool Like(const QString& text, const QString& muster);

} // namespace rt
