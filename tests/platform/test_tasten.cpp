// The keystroke notation, its protection of plain text, sending through the
// back end, and starting command lines.
#include "platform/error.h"
#include "platform/tasten.h"
#include "support/umgebung.h"


namespace {

// Reads the text and writes the keys back in the notation. The expected strings are therefore in
// that normalised form: names in capitals, counts expanded and aliases replaced.
QString gelesen(const QString& text, plat::Lesart lesart = plat::Lesart::Streng)
{
    return plat::tastenText(plat::tastenLesen(text, lesart));
}

struct Fall {
    const char* text;
    const char* tasten;
};

} // namespace

TEST(Tastenfolge, LiestDieSchreibweise)
{
    // ~ and every kind of line break become {ENTER}, and a tab becomes {TAB}. A count of 0 gives
    // nothing. A modifier before a group applies to each key, so "+(ab)" gives "+a+b". Modifiers
    // are written in a fixed order, so "%(^x)" gives "^%x". Plain square brackets get braces.
    const Fall faelle[] = {
        {"%di", "%di"},
        {"%DI", "%DI"},
        {"^m", "^m"},
        {"{Tab 2}", "{TAB}{TAB}"},
        {"{tab}", "{TAB}"},
        {"{Esc 1}", "{ESC}"},
        {"{Esc 0}", ""},
        {"~", "{ENTER}"},
        {"{Tab} ~", "{TAB} {ENTER}"},
        {"{F5}Meier Hans", "{F5}Meier Hans"},
        {"{F16}{f1}", "{F16}{F1}"},
        {"{BS}{BKSP}{DEL}{INS}{PGDN}", "{BACKSPACE}{BACKSPACE}{DELETE}{INSERT}{PGDN}"},
        {"%4{Home}", "%4{HOME}"},
        {"^{F4}", "^{F4}"},
        {"+(ab)c", "+a+bc"},
        {"^%x", "^%x"},
        {"%(^x)", "^%x"},
        {"({)}x)", "{)}x"},
        {"{a 3}", "aaa"},
        {"{+}{^}{%}{~}{(}{)}{[}{]}{{}{}}", "{+}{^}{%}{~}{(}{)}{[}{]}{{}{}}"},
        {"[x]", "{[}x{]}"},
        {"äß€", "äß€"},
        {"a\r\nb\nc\rd\te", "a{ENTER}b{ENTER}c{ENTER}d{TAB}e"},
        {"", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(gelesen(QString::fromUtf8(f.text)), QString::fromUtf8(f.tasten)) << f.text;
}

TEST(Tastenfolge, VerweigertUnlesbareTexte)
{
    // Each of these must fail with error 5: an unknown name, a brace or parenthesis left open or
    // closed alone, a modifier with no key, nested groups, empty braces, F17, or a count that is
    // not a number.
    const char* unlesbar[] = {
        "{Foo}", "{Tab", "}", "a}b", "(ab", "ab)", "abc%", "+", "(a%)", "(a(b))", "{}", "{F17}", "{Tab x}",
    };
    for (const char* t : unlesbar) {
        try {
            plat::tastenLesen(QString::fromUtf8(t));
            // This is reached only if the text was read without an error.
            ADD_FAILURE() << t << " was read";
        } catch (const plat::RtError& e) {
            EXPECT_EQ(e.nummer(), 5) << t;
        }
    }
}

TEST(Tastenfolge, NachsichtigGelesenWirdUnlesbaresGetippt)
{
    // The lenient reading types what it cannot read. An unknown {Name} is typed with its braces, a
    // lone parenthesis is typed as itself, and a modifier with no key after it is dropped.
    const Fall faelle[] = {
        {"{Foo}", "{{}Foo{}}"},
        {"50%", "50"},
        {"(a", "{(}a"},
        {"a)b", "a{)}b"},
        {"x{Tab}y", "x{TAB}y"},
        {"{Vorname}{Tab}", "{{}Vorname{}}{TAB}"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(gelesen(QString::fromUtf8(f.text), plat::Lesart::Nachsichtig), QString::fromUtf8(f.tasten))
            << f.text;
}

TEST(Tastenfolge, GeschuetzterTextWirdZeichenFuerZeichenGetippt)
{
    const QString text = QStringLiteral("50% (3+4) ^~ [a] {b} Müller & Söhne");
    // tastenSchutz puts braces around every special character, so the protected text reads back as
    // plain characters.
    EXPECT_EQ(plat::tastenSchutz(QStringLiteral("50% (3+4)")), QStringLiteral("50{%} {(}3{+}4{)}"));
    const QList<plat::Taste> tasten = plat::tastenLesen(plat::tastenSchutz(text));
    // One key per character, each a plain character with no name and no modifier.
    ASSERT_EQ(tasten.size(), text.size());
    for (int i = 0; i < text.size(); ++i) {
        EXPECT_EQ(tasten[i].zeichen, text[i]);
        EXPECT_TRUE(tasten[i].name.isEmpty());
        EXPECT_FALSE(tasten[i].umschalt || tasten[i].strg || tasten[i].alt);
    }
}

using TastenSenden = Umgebung;

TEST_F(TastenSenden, SendetNurLesbareTexteUndMeldetFehlendeAnzeige)
{
    // The text is passed on in normalised form. The empty text and the unreadable one add nothing,
    // so gesendet holds only this one entry.
    plat::tastenSenden(QStringLiteral("^m{Tab 2}"));
    plat::tastenSenden(QString()); // nothing to send
    EXPECT_THROW(plat::tastenSenden(QStringLiteral("{Foo}x")), plat::RtError);
    EXPECT_EQ(tasten.gesendet, QStringList{QStringLiteral("^m{TAB}{TAB}")});

    // With moeglich false, sending fails with error 5 and activating a window throws too.
    tasten.moeglich = false;
    try {
        plat::tastenSenden(QStringLiteral("a"));
        ADD_FAILURE() << "sent without a display";
    } catch (const plat::RtError& e) {
        EXPECT_EQ(e.nummer(), 5);
    }
    EXPECT_THROW(plat::fensterAktivieren(QStringLiteral("Ruradizo")), plat::RtError);
    tasten.moeglich = true;
    plat::fensterAktivieren(QStringLiteral("Ruradizo"));
    EXPECT_EQ(tasten.aktiviert, (QStringList{QStringLiteral("Ruradizo"), QStringLiteral("Ruradizo")}));
}
