/*
 * Gives each notification test a fresh demo database with the library module bound to it. SetUp
 * creates the host first because Database1 takes its handle, then installs the scripted dialogs
 * whose messages messageTexts reads back. The other helpers work on that same host database or
 * write files into the fixture's temporary folder.
 */
#include "NotifyTestSupport.h"

#include "frame/DataModule_Library.h"
#include "frame/Exports.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace vexor::notifytest {

void DemoFixture::SetUp()
{
    host = std::make_unique<moduletest::HostDb>(hostdb::HostDatabase::Content::DemoData);
    frame::ensureModuleLoaded();
    frame::DataModule_Library->Database1->setHandle(host->handle());
    dialogs = std::make_unique<ui::ScriptedDialogs>();
    ASSERT_TRUE(dir.isValid());
}

void DemoFixture::TearDown()
{
    // The module is released before the host, since Database1 still uses the host's handle until
    // then.
    dialogs.reset();
    frame::releaseModule();
    host.reset();
}

QString DemoFixture::writeFile(const QString &name, qint64 size)
{
    return writeFile(name, QByteArray(size, 'x'));
}

QString DemoFixture::writeFile(const QString &name, const QByteArray &contents)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contents);
    return path;
}

double DemoFixture::proformaId(const QString &numero) const
{
    return host->scalar(QStringLiteral("SELECT ID_PROFORMA FROM VEXOR_VEN.PROFORMA WHERE NUMERO_PROFORMA = :N"),
                        {{QStringLiteral("N"), numero}})
        .toDouble();
}

void DemoFixture::refuseInserts(const QString &schema, const QString &table, const QString &when)
{
    {
        QSqlDatabase raw = host->database().openQtConnection(QStringLiteral("notify_trigger"));
        QSqlQuery q(raw);
        // RAISE(ABORT) fails the insert with this text and undoes the statement. With a condition
        // such as NEW.CHAVE = 9082, other rows still go in.
        const bool ok = q.exec(QStringLiteral("CREATE TRIGGER %1.TR_RECUSA_%2 BEFORE INSERT ON %2 WHEN %3 "
                                              "BEGIN SELECT RAISE(ABORT, 'ORA-20001: inclusao recusada'); END")
                                   .arg(schema, table, when));
        EXPECT_TRUE(ok) << q.lastError().text().toStdString();
        q.finish();
        raw.close();
    }
    // Qt needs every query and connection object gone before the name is removed, hence the inner
    // block.
    QSqlDatabase::removeDatabase(QStringLiteral("notify_trigger"));
}

QStringList DemoFixture::messageTexts() const
{
    QStringList texts;
    for (const ui::DialogCall &c : dialogs->messages())
        texts << c.text;
    return texts;
}

} // namespace vexor::notifytest
