#pragma once
// Shared pieces of the printing tests: a fresh in-memory demo host database
// with the module loaded and its Data_Base attached to it, the module's
// format settings fixed to Brazilian separators, a scripted dialog service,
// screens built from screen files as the host builds them, and compact page
// transcripts compared with the fixtures in fixtures/.
#include "host/CertificateScreen.h"
#include "host/ScreenFile.h"
#include "hostdb/HostDatabase.h"
#include "platform/db/Variant.h"
#include "platform/textprint/PageModel.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SysUtils.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace vexor::db {
class Connection;
}

namespace vexor::printingtest {

using Params = std::vector<std::pair<QString, db::Variant>>;

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Connection &connection() const { return *m_connection; }
    int exec(const QString &sql, const Params &params = {}) const;
    db::Variant scalar(const QString &sql, const Params &params = {}) const;
    // Rows of a query, values joined by '|' (Null as "<null>").
    QStringList rows(const QString &sql) const;
    // TIPO_DOCUMENTO|NUMERO_DOCUMENTO of a lot.
    QString lot(int id) const;

    // A screen as the host fills it: from a screen file, or from the
    // database for the orders when text is empty.
    host::CertificateScreen &makeScreen(const QString &screenFileText, host::ScreenSetup setup = {});
    printing::TF_CertificadoInspecao &screen() const { return m_screen->screen(); }

    // Opens the job (printers 160 columns wide, refused texts recorded in
    // refused), runs the procedure on the screen and closes the job. The
    // exception of the procedure, if any, goes to the caller after the job
    // is closed.
    void print(void (*procedure)(printing::TF_CertificadoInspecao *&));
    textprint::PageModel pages() const;

    // Fixes the day ui::Date() returns until the test ends.
    static void setToday(int day, int month, int year) { ui::SetClockOffset(ui::ClockOffsetForDay(QDate(year, month, day))); }

    std::unique_ptr<ui::ScriptedDialogs> dialogs;
    QStringList refused;

private:
    hostdb::HostDatabase m_host = hostdb::HostDatabase::createInMemory();
    db::Connection *m_connection = nullptr;
    std::unique_ptr<host::ScreenFile> m_file;
    std::unique_ptr<host::CertificateScreen> m_screen;
    ui::TFormatSettings m_savedSettings;
};

// Non-empty lines of every page, "NN|text", pages headed "== page N".
QString compactTranscript(const textprint::PageModel &model);
// Compares with fixtures/<name>.txt; with VEXOR_UPDATE_FIXTURES=1 writes it instead.
::testing::AssertionResult matchesFixture(const QString &name, const QString &actual);

// An observation of exactly `length` characters: "<tag>001 <tag>002 ...".
QString observationText(QChar tag, int length);

// Builds the screen file of a full-layout print. Rows are numbered from 1;
// row i carries DESCRICAO "ITEM i", PESO 1000 + i, QUANTIDADE i and footer
// values that name it (PORTO i, MARCA i, DESTINO i, PLACA i, VEICULO i,
// LACRE i); every row has DATA_EMISSAO invoiceDate and CODIGO_EMPRESA
// company. The issue date typed is 06/01/2025 (an extra
// "edit_data_emissao =" clears it).
struct GuideScreen {
    int rows = 3;
    qint64 order = 7001;                // 7001: edible products; 7004: inedible
    qint64 product = 101;
    QString firstObservation = {};      // OBSERVACAO_CERTIFICADO of the rows
    QString lastObservation = {};       // of the last row, when lastDiffers
    bool lastDiffers = false;
    QString memo = {};
    int imprimeDados = 1;               // IMPRIME_DADOS_CERTIFICADO
    QStringList extraValues = {};       // more "name = value" lines of [screen]
    QString invoiceDate = QStringLiteral("20/12/2024");   // DATA_EMISSAO; empty: Null
    int company = 1;                    // CODIGO_EMPRESA
    bool vehicle = true;                // false: PLACA_VEICULO Null
    QString consignee = {};             // CONSIGNATARIO of every row; empty: CLIENTE i

    QString text() const;
};

} // namespace vexor::printingtest
