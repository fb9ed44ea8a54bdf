/*
 * Stand-alone helpers for keys, file sizes, searching and text. Positions in and out count from 1,
 * with 0 for none; bad input either returns 0 or throws a plat::RtError.
 */
#include "common/qpro.h"

#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/dateien/dateien.h"

#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>

std::int32_t CtrlKey()
{
    // Without a GUI application there is no keyboard to ask, so the result is 0.
    if (!qGuiApp)
        return 0;
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) ? 1 : 0;
}

std::int64_t FileSize(const QString& pfad)
{
    const QFileInfo fi(plat::findeDatei(pfad));
    // An empty path, a missing file or a folder all throw error 53.
    if (pfad.isEmpty() || !fi.exists() || fi.isDir())
        throw plat::RtError(53, pfad);
    return fi.size();
}

std::int32_t InCount(const QString& text, const QString& suche)
{
    if (suche.isEmpty())
        return 0;
    std::int32_t n = 0;
    // Each search restarts after the end of the last match: "aaaa" holds "aa" twice, not three
    // times.
    for (qsizetype p = text.indexOf(suche); p >= 0; p = text.indexOf(suche, p + suche.size()))
        ++n;
    return n;
}

std::int32_t QInstr2(std::int32_t start, const QString& text, const QString& suche)
{
    const qsizetype von = start < 1 ? 0 : qsizetype(start) - 1;
    // A start one past the end is still allowed, so an empty Suche with start = size + 1 returns
    // that position.
    if (von > text.size())
        return 0;
    if (suche.isEmpty())
        return std::int32_t(von + 1);
    const qsizetype p = text.indexOf(suche, von);
    return p < 0 ? 0 : std::int32_t(p + 1);
}

QString Compact(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char(' '));
    return s;
}

int ASCII(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // The cast to unsigned char keeps codes above 127 from turning negative.
    return static_cast<unsigned char>(plat::toAnsi(text.left(1)).at(0));
}

std::int32_t Date2Num(const QString& datum)
{
    static const QRegularExpression muster(QStringLiteral("^(\\d\\d)-(\\d\\d)-(\\d\\d\\d\\d)$"));
    const QRegularExpressionMatch m = muster.match(datum);
    if (!m.hasMatch())
        return 0;
    // The captures are month, day and year, so "02-30-2020" builds an invalid date and gives 0.
    const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    if (!d.isValid())
        return 0;
    return std::int32_t(QDate(1899, 12, 30).daysTo(d));
}

int PMatch(const QString& text)
{
    if (!text.startsWith(QLatin1Char('(')))
        return 0;
    int tiefe = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Example "(a(b))c": the depth goes 1, 2, 1 and reaches 0 at index 5, so 6 is returned.
        if (text[i] == QLatin1Char('('))
            ++tiefe;
        else if (text[i] == QLatin1Char(')') && --tiefe == 0)
            return int(i + 1);
    }
    return 0;
}

int QInstrB(int start, const QString& text, const QString& suche)
{
    if (start < 1 || suche.isEmpty() || text.isEmpty())
        return 0;
    // lastIndexOf takes the last position at which a match may begin.
    const qsizetype von = std::min<qsizetype>(start, text.size()) - 1;
    // Example "abcabc", "bc", start 4: von is 3, and the match at index 1 is the last one
    // beginning there, so 2 is returned. lastIndexOf's -1 becomes 0.
    return int(text.lastIndexOf(suche, von) + 1);
}

std::int16_t MaxInt(std::int16_t a, std::int16_t b)
{
    return a > b ? a : b;
}

std::int16_t MinInt(std::int16_t a, std::int16_t b)
{
    return a < b ? a : b;
}

double Factorial(int n)
{
    if (n < 0 || n > 170)
        throw plat::RtError(5, QStringLiteral("Factorial"));
    // The wider type keeps the product's rounding below the last double digit.
    long double f = 1;
    for (int i = 2; i <= n; ++i)
        f *= i;
    return double(f);
}
