#pragma once
// The module loaded with Database1 on a fresh in-memory demo database, a
// scripted dialog service, and small helpers for the notification tests.
#include "ModuleTestSupport.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QTemporaryDir>

#include <memory>

namespace vexor::notifytest {

class DemoFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file of `size` bytes (or the given contents) in the test's folder.
    QString writeFile(const QString &name, qint64 size);
    QString writeFile(const QString &name, const QByteArray &contents);
    // The id of a demo proforma by its number.
    double proformaId(const QString &numero) const;
    // Makes the database refuse inserts into schema.table whose row meets
    // `when` (an SQLite condition on NEW), as a server-side check would.
    void refuseInserts(const QString &schema, const QString &table, const QString &when);
    // Message texts shown so far.
    QStringList messageTexts() const;

    std::unique_ptr<moduletest::HostDb> host;
    std::unique_ptr<ui::ScriptedDialogs> dialogs;
    QTemporaryDir dir;
};

} // namespace vexor::notifytest
