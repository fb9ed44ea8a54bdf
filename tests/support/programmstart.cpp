#include "support/programmstart.h"

#include "support/umgebung.h"

#include <QFile>
#include <QFileInfo>

namespace testing_rz {

QString programmKopieren(const QString& name, const QString& ordner)
{
    const QString ziel = ordner + QLatin1Char('/') + name;
    if (!QFile::copy(programmOrdner() + QLatin1Char('/') + name, ziel))
        return QString();
    QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return ziel;
}

std::unique_ptr<QProcess> programmStarten(const QString& programm, const QStringList& worte, const QString& winOrdner,
                                          const QString& laufzeitOrdner, QProcessEnvironment env,
                                          std::function<void()> imKind)
{
    if (env.isEmpty()) {
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    env.insert(QStringLiteral("WINDIR"), winOrdner);
    QFile::setPermissions(laufzeitOrdner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeitOrdner);
    // As a user runs it, not under development.
    env.remove(QStringLiteral("RURADIZO_ENTWICKLUNG"));
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(QFileInfo(programm).absolutePath());
    if (imKind)
        p->setChildProcessModifier(std::move(imKind));
    p->start(programm, worte);
    EXPECT_TRUE(p->waitForStarted(10000)) << programm.toStdString();
    return p;
}

} // namespace testing_rz
