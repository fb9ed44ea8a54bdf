// The real message box: how it shows the old texts.
#include "platform/dialogs.h"
#include "support/umgebung.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

class EchteMeldung : public Umgebung {};

TEST_F(EchteMeldung, ZeilenbruchBeiCrAllein_UndTextOhneAuszeichnung)
{
    const std::pair<QString, QString> faelle[] = {
        {QStringLiteral("Eins\rZwei\r\rDrei"), QStringLiteral("Eins\nZwei\n\nDrei")},
        {QStringLiteral("Eins\r\nZwei"), QStringLiteral("Eins\nZwei")},
        {QStringLiteral("<b>Meier</b>"), QStringLiteral("<b>Meier</b>")},
    };
    for (const auto& [text, gezeigt] : faelle) {
        SCOPED_TRACE(text.toStdString());
        QString gesehen;
        Qt::TextFormat format = Qt::AutoText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            gesehen = box->text();
            format = box->textFormat();
            box->buttons().value(0)->click();
        });
        EXPECT_EQ(plat::qtDialogs().messageBox(text, plat::vbOKOnly, QStringLiteral("T")), plat::vbOK);
        EXPECT_EQ(gesehen, gezeigt);
        EXPECT_EQ(format, Qt::PlainText);
    }
}
